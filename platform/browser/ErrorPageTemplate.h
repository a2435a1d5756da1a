// The error page's HTML with {{heading}}, {{address}}, {{reason}}, {{action}}, {{detail}} and the
// skin's colours ({{skin_face}}...) to fill in; built into the program from
// resources/browser/error.html.
#pragma once

namespace platform::browser {

extern const char* const kErrorPageTemplate;

}  // namespace platform::browser
