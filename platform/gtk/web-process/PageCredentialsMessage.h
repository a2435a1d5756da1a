// The message in which a page process hands the program credentials it took out of a request's
// address: scheme, host, port (-1 for the scheme's own), user name and password, decoded.
#pragma once

namespace quovasta {

inline constexpr char kPageCredentialsMessage[] = "quovasta-page-credentials";
inline constexpr char kPageCredentialsFormat[] = "(ssiss)";

}  // namespace quovasta
