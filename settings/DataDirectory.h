#pragma once

// Which folder holds the workshop's data. Started in a folder that holds a data directory
// (the database or the main settings files), the program works there, as it always did.
// Started elsewhere — from the desktop's menu, in the home folder — it takes the folder it
// used last time, or asks for one, proposing ~/Torvane.

#include <filesystem>
#include <optional>

namespace torvane::settings {

// The folder holds the database "zedaviz.sqlite3" or one of the settings files every
// workshop has ("Request.INI", "Rate.INI", "User.INI").
bool holdsData(const std::filesystem::path& folder);

struct DataDirectoryChoice {
    enum class Source { Current, Remembered, Ask };
    Source source;
    std::filesystem::path folder; // for Ask: the folder to propose
};

// The current folder when it holds data; else the remembered one when it is still a
// folder; else ask, proposing the remembered folder (gone, say, with its USB disk) or
// `home`/Torvane.
DataDirectoryChoice chooseDataDirectory(const std::filesystem::path& current,
                                        const std::optional<std::filesystem::path>& remembered,
                                        const std::filesystem::path& home);

// The folder used last time, kept in the user's settings store beside the window
// positions (~/.config/Torvane/Torvane.conf, "DataDirectory").
std::optional<std::filesystem::path> rememberedDataDirectory();
void rememberDataDirectory(const std::filesystem::path& folder);

} // namespace torvane::settings
