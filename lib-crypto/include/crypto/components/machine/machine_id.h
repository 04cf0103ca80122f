#pragma once

// A text that identifies this machine to a caller holding the same key material: the
// hexadecimal HMAC-SHA256, keyed with the key material, of the machine id, the configured
// processor count and "Linux". Any process on the machine can read the machine id, so the
// identifier is only as secret as the key material.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivra::machine_id {

// Where the machine id is looked for, in order; the first file with a non-blank text wins.
struct Sources {
    std::vector<std::string> id_files;

    // "/etc/machine-id", then the D-Bus copy "/var/lib/dbus/machine-id".
    static Sources system();
};

// Joins the parts of the hashed text.
inline constexpr char part_separator = '\x1f';

// None when no source holds an id.
std::optional<std::string> identify(std::string_view key_material, const Sources& sources);

}  // namespace nivra::machine_id
