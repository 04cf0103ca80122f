/*
 * Fixed texts for the help, the application info and the document heading, to compare console
 * output against, including blank lines and colour sequences.
 */
#pragma once

// The exact console texts the command line promises, without colour.

namespace nivra::lib::usage_texts {

inline constexpr const char* help =
    "\n"
    "Usage: nivra <file>\n"
    "\n"
    "Options:\n"
    "\n"
    "  --help        |  -h    Shows this help message.\n"
    "  --app-info    |  -a    Show app information.\n"
    "  --debug       |  -d    Enables debug mode.\n"
    "  --metrics     |  -m    Enables metrics.\n"
    "  --trace       |  -t    Trace internal calls.\n"
    "  --version     |  -v    Shows the application version.\n"
    "\n"
    "  --log <file>      Specifies a log file.\n"
    "\n";

// The build number also ends the version, so both lines change together. The heading alone is
// wrapped in colour sequences.
inline constexpr const char* app_info =
    "\x1b[92m──  Nivra  ──────\x1b[0m\n"
    "\n"
    "  Application   Nivra\n"
    "  Version       1.0.0-89\n"
    "  Created       2023-07-06\n"
    "  Updated       2026-08-09\n"
    "  Build Number  89\n"
    "\n";

inline constexpr const char* document_heading = "\x1b[92m──  Document  ──────\x1b[0m\n\n";

}  // namespace nivra::lib::usage_texts
