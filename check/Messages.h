// SPDX-License-Identifier: Apache-2.0
// The texts the checking core reports to both front ends, each defined once.
#pragma once

namespace ravelin {

// A telegram file that is not accepted, cannot be read or cannot be held.
extern const char* const kOpenTelegramFailed;
// A key file that is not accepted or cannot be read (the status line's and
// the command line's wording) and the same failure in the window's message box.
extern const char* const kOpenKeyFileFailed;
extern const char* const kOpenKeyFileFailedBox;
// A key file asked for before any telegram is open.
extern const char* const kNoTelegramYet;
// The verdict on an intact telegram.
extern const char* const kIntactText;
// Any failure of the check that brings no message of its own.
extern const char* const kCheckFailed;
// A key register whose files give no key at all.
extern const char* const kRegisterWithoutKeys;
// A folder whose entries cannot be listed.
extern const char* const kFolderUnreadable;
// A telegram of a batch that was not started because the batch was cancelled.
extern const char* const kNotCheckedCancelled;

}  // namespace ravelin
