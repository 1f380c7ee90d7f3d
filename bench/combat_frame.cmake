# The sample world's sprites and monster, and the combat tests' skills, effect
# sprite and damage fonts.
qv_paths(bench_combat_frame QV_RUN_RESOURCES "${PROJECT_BINARY_DIR}/run/resources" QV_COMBAT_TABLES "${PROJECT_BINARY_DIR}/fixtures/combat_tables")
add_dependencies(bench_combat_frame qv_fixture_combat_tables qv_assets_combat_sprites qv_run_resources
  qv_fonts_combat_fonts_Font_1_fnt qv_fonts_combat_fonts_Font_7_fnt)
