// The end of the desktop session, as Windows asks each of the program's windows about it.
#pragma once

namespace platform::win32 {

// WM_QUERYENDSESSION: whether the program may end. The first window asked puts the question
// to the user; the others give the same answer until the session has ended or gone on.
bool MaySessionEnd();
// WM_ENDSESSION: `ending` when the session ends now.
void SessionEnded(bool ending);

}  // namespace platform::win32
