# cmake -DPACKER=gzip -DQUELLE=datei -DZIEL=datei.gz -P Packen.cmake: QUELLE compressed with "gzip -9n" into ZIEL,
# written under a temporary name first, so that a failed run leaves no half file that looks up to date.
execute_process(COMMAND "${PACKER}" -9n -c "${QUELLE}" OUTPUT_FILE "${ZIEL}.neu" RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
  file(REMOVE "${ZIEL}.neu")
  message(FATAL_ERROR "${PACKER} -9n ${QUELLE}: ${Status}")
endif()
file(RENAME "${ZIEL}.neu" "${ZIEL}")
