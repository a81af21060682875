# The distribution folder: everything the installer copies, and the
# installer itself, laid out after both programs are built.
set(RQ_DIST_FOLDER ${PROJECT_BINARY_DIR}/dist)
# On Windows the installer, the export, the import and the restore are named as the PC
# names programs.
if(WIN32)
  set(RQ_DIST_INSTALLER INSTALL.EXE)
  set(RQ_DIST_EXPORT RQ_EXPORT.EXE)
  set(RQ_DIST_IMPORT RQ_IMPORT.EXE)
  set(RQ_DIST_RESTORE RQ_RESTORE.EXE)
else()
  set(RQ_DIST_INSTALLER install)
  set(RQ_DIST_EXPORT rq_export)
  set(RQ_DIST_IMPORT rq_import)
  set(RQ_DIST_RESTORE rq_restore)
endif()
set(rq_dist_installer "")
set(rq_dist_installer_target "")
if(TARGET rq_installer)
  set(rq_dist_installer COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_installer>
    ${RQ_DIST_FOLDER}/${RQ_DIST_INSTALLER})
  set(rq_dist_installer_target rq_installer)
endif()
# The manual's bytes are shipped as they are on Linux; Windows gets them
# with CR LF line ends, and a README.TXT that says where to start.
if(WIN32)
  set(rq_dist_texts
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/RQ_104A.DOC -DOUT=${RQ_DIST_FOLDER}/RQ_104A.DOC
      -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/README_WINDOWS.TXT -DOUT=${RQ_DIST_FOLDER}/README.TXT
      -P ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake)
else()
  set(rq_dist_texts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_104A.DOC ${RQ_DIST_FOLDER}/RQ_104A.DOC)
endif()
add_custom_target(rq_dist ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RQ_DIST_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_main> ${RQ_DIST_FOLDER}/RQ_104A.EXE
  ${rq_dist_texts}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_COLORS.DAT ${RQ_DIST_FOLDER}/RQ_COLORS.DAT
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/RQ_MONO.DAT ${RQ_DIST_FOLDER}/RQ_MONO.DAT
  ${rq_dist_installer}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_exporter> ${RQ_DIST_FOLDER}/${RQ_DIST_EXPORT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_importer> ${RQ_DIST_FOLDER}/${RQ_DIST_IMPORT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:rq_restorer> ${RQ_DIST_FOLDER}/${RQ_DIST_RESTORE}
  DEPENDS rq_main rq_exporter rq_importer rq_restorer ${rq_dist_installer_target}
  COMMENT "Laying out the distribution folder"
  VERBATIM)
