# landscape-dump's failures: exit 1 with the reader's message on standard
# error for a file that cannot be read, holds a bad integer or no landscape, exit 2 for a
# wrong command line; nothing on standard output.
function(expect_failure rc_expected stderr_expected)
    execute_process(COMMAND ${TOOL} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL rc_expected)
        message(FATAL_ERROR "landscape-dump ${ARGN}: exit ${rc}, expected ${rc_expected}")
    endif()
    if(NOT err MATCHES "${stderr_expected}" OR NOT out STREQUAL "")
        message(FATAL_ERROR "landscape-dump ${ARGN}: stdout '${out}' stderr '${err}'")
    endif()
endfunction()

expect_failure(1 "^No such file or directory: ${DATA}/model-missing.xml\n$" ${DATA}/model-missing.xml)
expect_failure(1 "^Is a directory: ${DATA}\n$" --summary ${DATA})
expect_failure(1 "^'12 ' is not a valid integer value\n$" ${DATA}/model-bad-port.xml)
# A NUL inside the value is shown as \0, and the message goes on after it.
expect_failure(1 "^'1\\\\0x' is not a valid integer value\n$" ${DATA}/model-nul-in-integer.xml)
expect_failure(1 "^${DATA}/model-not-a-landscape.bin is not a landscape file\n$" ${DATA}/model-not-a-landscape.bin)
expect_failure(2 "^usage: " )
expect_failure(2 "^usage: " --check)
expect_failure(2 "^usage: " --bogus ${DATA}/model-dump.xml)
expect_failure(2 "^usage: " ${DATA}/model-dump.xml extra)
