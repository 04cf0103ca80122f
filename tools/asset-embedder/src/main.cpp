// asset-embedder <built front-end folder> <output .cpp> <namespace> <function>
//
// Writes the output only when its text changes, so that an unchanged front end costs the
// build no recompilation.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "asset_files.h"
#include "perfect_hash_builder.h"
#include "source_writer.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a first run simply sees a
// difference and writes the output.
std::string read_if_present(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    // The program name plus four arguments. Wrong usage exits with 2, failures while working with
    // 1.
    if (argc != 5) {
        std::cerr
            << "usage: asset-embedder <front-end folder> <output.cpp> <namespace> <function>\n";
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        const std::filesystem::path output = argv[2];
        // Checked first so that a wrong path gets a clear message instead of an exception from the
        // directory walk.
        if (!std::filesystem::is_directory(root)) {
            std::cerr << "asset-embedder: " << root.string() << " is not a folder\n";
            return 1;
        }
        const auto assets = nivra::embedder::collect_asset_files(root);
        // Keys are in the same order as assets.files, so position i means the same file in both
        // lists.
        std::vector<std::string> keys;
        for (const auto& file : assets.files) {
            keys.push_back(file.key);
        }
        const auto hash = nivra::embedder::build_perfect_hash(keys);
        const std::string source = nivra::embedder::write_source(assets, hash, argv[3], argv[4]);
        if (read_if_present(output) != source) {
            std::filesystem::create_directories(output.parent_path());
            std::ofstream out(output, std::ios::binary | std::ios::trunc);
            out << source;
            // Small writes may still sit in the buffer; flushing here brings out an error such as
            // a full disk, which the stream's destructor would swallow.
            if (!out.flush()) {
                std::cerr << "asset-embedder: cannot write " << output.string() << "\n";
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& error) {
        // Errors thrown while reading, compressing or generating end here, before the output has
        // been opened, so an earlier output file is left as it was.
        std::cerr << "asset-embedder: " << error.what() << "\n";
        return 1;
    }
}
