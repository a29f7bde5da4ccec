# Lays out the read-only game package in <build>/package: the built-in Resources/ folder, the asset bundles in
# export_bundles/ and their tables in export_tables/<package>/asset_bindle_config.bin (tools/assetpack).

# Every sound the game plays by name, synthesised at build time by tools/soundgen and packed into the bundle
# "sounds" (each clip named as below), its only copy in the package: the audio manager loads clips by name through
# the resource loader, which finds them in that bundle through its table.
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

# Bundles: each folder of Assets/Bundles/ with (non-hidden) files, plus "sounds". A bundle without a folder
# separator is its own package, whose table lives in export_tables/<bundle>/.
set(MAHJONG_BUNDLE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/Assets/Bundles)
file(GLOB_RECURSE bundle_sources CONFIGURE_DEPENDS ${MAHJONG_BUNDLE_SOURCE_DIR}/*)
list(FILTER bundle_sources EXCLUDE REGEX "/\\.[^/]*$")
set(bundle_names sounds)
foreach(source IN LISTS bundle_sources)
  file(RELATIVE_PATH relative ${MAHJONG_BUNDLE_SOURCE_DIR} ${source})
  string(REGEX MATCH "^[^/]+/" folder ${relative})
  if(folder)
    string(REGEX REPLACE "/$" "" folder ${folder})
    list(APPEND bundle_names ${folder})
  endif()
endforeach()
list(REMOVE_DUPLICATES bundle_names)
set(bundle_outputs "")
foreach(bundle IN LISTS bundle_names)
  list(APPEND bundle_outputs ${MAHJONG_PACKAGE_DIR}/export_bundles/${bundle}
                             ${MAHJONG_PACKAGE_DIR}/export_tables/${bundle}/asset_bindle_config.bin)
endforeach()
add_custom_command(OUTPUT ${bundle_outputs}
  COMMAND assetpack --out ${MAHJONG_PACKAGE_DIR} --source ${MAHJONG_BUNDLE_SOURCE_DIR}
                    --add sounds ${MAHJONG_GENERATED_SOUND_DIR}
  DEPENDS assetpack ${bundle_sources} ${generated_sounds}
  COMMENT "Packing asset bundles")
add_custom_target(asset_bundles DEPENDS ${bundle_outputs})

add_custom_target(package ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAHJONG_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Assets/Resources ${MAHJONG_PACKAGE_DIR}/Resources
  COMMENT "Laying out the game package")
add_dependencies(package generated_sounds asset_bundles)
