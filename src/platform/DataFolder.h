#pragma once
#include <string>

namespace Vexo {

// Where this user's data of the app lives: $XDG_DATA_HOME/<appName>, else
// $HOME/.local/share/<appName>, else <current folder>/<appName>. A relative $XDG_DATA_HOME is
// ignored, as the XDG rules require. The folder is not created here.
std::string UserDataFolder(const std::string& appName);

// Creates the folder and any missing parents. True when it exists as a folder afterwards.
bool EnsureFolder(const std::string& folder);

} // namespace Vexo
