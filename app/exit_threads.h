// SPDX-License-Identifier: MIT
#pragma once

namespace kestrix::app {

// Qt ends its bus thread from a static destructor at exit, and returns as soon as the thread's
// event loop has stopped, while the thread is still ending and still holds its own data. A leak
// check at the very end of exit that falls into that moment reports the data as lost, though the
// thread frees it a moment later. In a build with the leak checker this makes the process wait,
// after Qt's destructors and before the check, for that thread to be gone; elsewhere it does
// nothing. Call it before Qt first reaches the bus, so that its wait is registered first and
// therefore runs after Qt's destructors.
void LetQtThreadsEndBeforeTheLeakCheck();

}  // namespace kestrix::app
