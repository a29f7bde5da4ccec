# Lays out the read-only game package in <build>/package: the built-in Resources/ folder.
add_custom_target(package ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAHJONG_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Assets/Resources ${MAHJONG_PACKAGE_DIR}/Resources
  COMMENT "Laying out the game package")
