// The program's settings, stored per user under its own registry key.
#pragma once

#include <string>

// The stored text of the value `name`, or `defaultValue` when the value is missing, holds only
// spaces and control characters, or the key cannot be opened. Registry errors pass on.
std::string ReadSetting(const std::string& name, const std::string& defaultValue);

// Stores `text` as the value `name`. Raises platform::ERegistryException when it cannot.
void WriteSetting(const std::string& name, const std::string& text);

// Why the stored settings cannot be used (then reading gives the defaults and nothing can be
// saved): a sentence for the user, to be shown at start; empty when nothing is wrong. Looks at
// the settings key without creating anything.
std::string SettingsProblem();
