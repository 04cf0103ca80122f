# Compiling a built front-end folder into the program.
#
#   nivra_embed_assets(OUTPUT <file.cpp> FOLDER <dir> NAMESPACE <ns> FUNCTION <name>
#                      DEPENDS <files or stamps...>)
#     Runs asset-embedder over the folder whenever one of DEPENDS changes. The source defines
#     `const nivra::shell::assets::AssetTableData& <ns>::<name>()`; link lib-window-shell.
function(nivra_embed_assets)
  cmake_parse_arguments(ARG "" "OUTPUT;FOLDER;NAMESPACE;FUNCTION" "DEPENDS" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND asset-embedder ${ARG_FOLDER} ${ARG_OUTPUT} ${ARG_NAMESPACE} ${ARG_FUNCTION}
    DEPENDS asset-embedder ${ARG_DEPENDS}
    COMMENT "Embedding ${ARG_FOLDER}"
    VERBATIM)
endfunction()
