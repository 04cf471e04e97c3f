# The parser's tests, relative to this folder: the ordinary build runs them
# on the library, and the fuzz build on the parser as clang compiles it
# (fuzz/parser).
set(QZ_PARSER_TEST_SOURCES
  WordModelTest.cpp
  EvaluationTest.cpp
  CompilerTest.cpp
  ParserObjectsTest.cpp
  BatchTest.cpp
)
