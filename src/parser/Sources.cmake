# The parser's sources, relative to this folder: the library takes them here,
# and the fuzz build compiles them once more as clang does for an ordinary
# build (fuzz/parser).
set(QZ_PARSER_SOURCES
  ExprRoutines.cpp
  ParseClass.cpp
  ParseExpr.cpp
  RunProgram.cpp
)
