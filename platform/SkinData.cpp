/*
 * Paints every window with the program's skin through the layer once its form loads, then reports
 * itself active.
 */
#include "platform/SkinData.h"

#include "platform/PlatformLayer.h"
#include "platform/Skin.h"

namespace platform {

TSkinData::TSkinData(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}

void TSkinData::Loaded() {
  layer::ApplySkin(ProgramSkin);
  active_ = true;
}

}  // namespace platform
