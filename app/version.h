#pragma once

namespace app {

// The version the binary reports: the project's version, and in a build from a git checkout
// the revision it was built from ("0.1.0 (git 2ee97f9e555c)").
const char* VersionText();

}  // namespace app
