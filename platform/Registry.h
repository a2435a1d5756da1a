// The registry accessor: opens a key of the per-user registry and reads and writes its values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SysUtils.h"

namespace platform {

// Root keys, numbered as the registry numbers its predefined keys.
enum TRootKey : std::uint32_t { hkeyCurrentUser = 0x80000001u };

// Access masks, as the registry defines them.
enum TRegAccess : std::uint32_t { keyAllAccess = 0x000F003Fu };

// Raised when a value cannot be read or written; the message names the value.
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

class TRegistry {
 public:
  // The root key starts as HKEY_CURRENT_USER.
  explicit TRegistry(std::uint32_t access);
  // Closes the open key.
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  void SetRootKey(TRootKey root);
  TRootKey RootKey() const;

  // Opens `key`, a path under the root with parts separated by backslashes (no leading one), as
  // the current key; with `canCreate` the missing parts are created first. Closes the key open
  // before. Returns whether the key is open.
  bool OpenKey(const std::string& key, bool canCreate);
  void CloseKey();

  // A missing value and a value of length zero read as empty; a string value (also an
  // unexpanded one) reads as stored up to its first NUL. Raises ERegistryException for a value
  // of another type and when no key is open or the key cannot be read.
  std::string ReadString(const std::string& name);
  // Stores `value` as a string value, replacing any earlier value of that name whatever its
  // type. Raises ERegistryException when it cannot.
  void WriteString(const std::string& name, const std::string& value);

  // Why the store could not be used at the last OpenKey, ReadString or WriteString: a sentence
  // for the user that names the file or folder at fault; empty when nothing is wrong with the
  // store (also when a key or value is merely missing).
  std::string Problem() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
