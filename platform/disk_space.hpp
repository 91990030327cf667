#pragma once
// The free space of a host disk as the host counts it, beyond what DOS's 16-bit registers can
// say.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// The bytes an unprivileged user may still write on the disk holding `folder`; nullopt when the
// host cannot say.
std::optional<std::uint64_t> host_free_bytes(const std::filesystem::path& folder);

}  // namespace platform
