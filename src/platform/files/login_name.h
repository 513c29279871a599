// Who runs the program: the name its commands at the terminal go under.
#pragma once

#include <string>

namespace tarvok::platform {

// The login name of the session (getlogin), else the name of the effective
// user; the user number when neither is known.
std::string login_name();

}  // namespace tarvok::platform
