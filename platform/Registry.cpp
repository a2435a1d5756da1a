// The registry accessor, the same on every platform: which values read as text, which errors are
// raised and with which message, over the keys of HKEY_CURRENT_USER that the platform opens.
#include "platform/Registry.h"

#include <new>
#include <optional>
#include <utility>

#include "platform/PlatformLayer.h"
#include "platform/Utf16.h"

namespace platform {

struct TRegistry::Impl {
  TRootKey root = hkeyCurrentUser;
  std::unique_ptr<layer::RegistryKeys> keys = layer::OpenCurrentUserRegistry();
};

namespace {

// Value types, numbered as the registry numbers them.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;

[[noreturn]] void Raise(const char* format, const std::string& name) {
  std::string message = format;
  message.replace(message.find("%s"), 2, name);
  throw ERegistryException(message);
}

}  // namespace

// The program asks for full access only, and the per-user registry is its user's own: every
// access mask grants full access.
TRegistry::TRegistry(std::uint32_t) : impl_(std::make_unique<Impl>()) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(TRootKey root) {
  CloseKey();
  impl_->root = root;
}

TRootKey TRegistry::RootKey() const { return impl_->root; }

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  CloseKey();
  return impl_->root == hkeyCurrentUser && impl_->keys->OpenKey(key, canCreate);
}

void TRegistry::CloseKey() { impl_->keys->CloseKey(); }

std::string TRegistry::ReadString(const std::string& name) {
  layer::RegistryValue value;
  switch (impl_->keys->QueryValue(name, value)) {
    case layer::ValueQuery::kFailed:
      Raise("Failed to get data for '%s'", name);
    case layer::ValueQuery::kMissing:
      return {};
    case layer::ValueQuery::kFound:
      break;
  }
  if (value.data.empty()) return {};
  if (value.type != kRegSz && value.type != kRegExpandSz) {
    Raise("Invalid data type for '%s'", name);
  }
  std::string text = Utf16LeToUtf8Lenient(value.data);
  return text.substr(0, text.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  constexpr const char* kFailed = "Failed to set data for '%s'";
  std::optional<std::string> data;
  try {
    data = Utf8ToUtf16Le(value);
    if (data) data->append(2, '\0');
  } catch (const std::bad_alloc&) {
    // A text too large to convert is not stored, as any other that cannot be.
    Raise(kFailed, name);
  }
  if (!data || !IsValidUtf8(name)) Raise(kFailed, name);
  if (!impl_->keys->SetValue(name, layer::RegistryValue{kRegSz, std::move(*data)})) {
    Raise(kFailed, name);
  }
}

std::string TRegistry::Problem() const { return impl_->keys->Problem(); }

}  // namespace platform
