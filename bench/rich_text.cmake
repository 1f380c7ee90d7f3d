# The bitmap font of the chat benchmark, rendered for its texts.
qv_bitmap_fonts(bench_rich FOR bench_${name} OUTPUT_DIR ${PROJECT_BINARY_DIR}/fixtures/bench_rich
  FONTS Font/ms_font.fnt:24 CHARS_FROM ${PROJECT_SOURCE_DIR}/tests/UI/fixtures/richtext.txt)
qv_paths(bench_${name} QV_BENCH_FONTS "${PROJECT_BINARY_DIR}/fixtures/bench_rich/")
