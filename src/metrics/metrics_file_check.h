// A metrics file must not be one of the files the terminal keeps: replacing
// tarvok.flt with metrics every cycle would lose the fault history.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarvok::metrics {

// The message that refuses `file` when it is tarvok.ini, tarvok.flt or
// tarvok.key of `work_dir` (through any path or link that leads there).
std::optional<std::string> refuse_metrics_file(const std::filesystem::path& file, const std::filesystem::path& work_dir);

}  // namespace tarvok::metrics
