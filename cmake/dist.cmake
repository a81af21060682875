# The distribution folder: everything the installer copies, and the
# installer itself, laid out after both programs are built.
set(RQ_DIST_FOLDER ${PROJECT_BINARY_DIR}/dist)
add_custom_target(rq_dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RQ_DIST_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_main> ${RQ_DIST_FOLDER}/RQ_104A.EXE
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_104A.DOC ${RQ_DIST_FOLDER}/RQ_104A.DOC
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_COLORS.DAT ${RQ_DIST_FOLDER}/RQ_COLORS.DAT
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_MONO.DAT ${RQ_DIST_FOLDER}/RQ_MONO.DAT
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_installer> ${RQ_DIST_FOLDER}/install
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_exporter> ${RQ_DIST_FOLDER}/rq_export
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_importer> ${RQ_DIST_FOLDER}/rq_import
  DEPENDS rq_main rq_installer rq_exporter rq_importer
  COMMENT "Laying out the distribution folder"
  VERBATIM)
