#pragma once
// Replacing a file so that readers see either the old or the complete new content.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zel {

// Writes `bytes` to a new file in the target's folder, flushes it to disk and renames it over
// `fileName` (following a symbolic link to its target, keeping an existing file's permissions).
// On failure nothing is replaced, the temporary file is removed, the result is false and
// `errorText` (when given) holds the reason. Never raises.
bool WriteFileAtomically(const std::filesystem::path& fileName, std::span<const std::uint8_t> bytes,
                         std::string* errorText = nullptr);

}  // namespace zel
