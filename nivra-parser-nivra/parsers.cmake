# The parser interface with its timing and trace layers, and the plain-text parser. The
# markup parser implements the same interface in a target of its own.
nivra_library(NAME nivra-parser-nivra-base
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/parser/parser_factory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/parser/parser_meter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/parser/parser_trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/text/text_parser.cpp
  DEPS nivra-content lib-shared)

# `NivraParser::create`: the markup core with its layers. Apart from the markup target so
# that neither of the two needs the other.
nivra_library(NAME nivra-parser-nivra-factory
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/parser/nivra_parser_factory.cpp
  DEPS nivra-parser-nivra nivra-parser-nivra-base)

nivra_tests(NAME nivra-parser-nivra-base-tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/construction_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/parser_layers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/text_parser_test.cpp
  DEPS nivra-parser-nivra-factory nivra-testing-content)
