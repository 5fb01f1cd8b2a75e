#pragma once

namespace net {

// Initialises libcurl for the whole process the first time any client needs it; a failure is
// logged once and every transfer then fails with curl's own error.
void InitCurlOnce();

}  // namespace net
