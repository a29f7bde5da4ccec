# Lays out the read-only game package in <build>/package: the built-in Resources/ folder and generated assets.

# Every sound the game plays by name, synthesised at build time by tools/soundgen. Until the asset pipeline
# packs them into a bundle they are shipped as built-in resources under Resources/Sounds/.
set(MAHJONG_SOUNDS
    bgm_home bgm_game bgm_game_2
    button tile_click_2 tile_click_sd2 tile_click_sd3 tile_click_sd4 mahjong_deselect_sd
    mahjong_match_sd4 mahjong_match mahjong_match_2 mahjong_match_3 good great awesome amazing combo_tile_sd
    maple_sound_1 maple_sound_2 extra_score_remove mahjong_show_sd shuffle_use_sd hint gamefailed dlg_show_sd
    bomb_tile_sd ranking_board_down target_card winsimple success_4)
set(MAHJONG_GENERATED_SOUND_DIR ${CMAKE_BINARY_DIR}/generated/Sounds)
list(TRANSFORM MAHJONG_SOUNDS PREPEND ${MAHJONG_GENERATED_SOUND_DIR}/ OUTPUT_VARIABLE generated_sounds)
list(TRANSFORM generated_sounds APPEND .wav)
add_custom_command(OUTPUT ${generated_sounds}
  COMMAND soundgen ${MAHJONG_GENERATED_SOUND_DIR} ${MAHJONG_SOUNDS}
  DEPENDS soundgen
  COMMENT "Synthesising game sounds")
add_custom_target(generated_sounds DEPENDS ${generated_sounds})

add_custom_target(package ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAHJONG_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Assets/Resources ${MAHJONG_PACKAGE_DIR}/Resources
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAHJONG_PACKAGE_DIR}/Resources/Sounds
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${generated_sounds} ${MAHJONG_PACKAGE_DIR}/Resources/Sounds
  COMMENT "Laying out the game package")
add_dependencies(package generated_sounds)
