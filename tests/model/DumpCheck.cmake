# landscape-dump --check end to end: the findings as tab-separated lines and
# the summary on standard output, and the exit code: 0 without errors
# (warnings allowed), 2 with errors, 1 for a file that cannot be read.
function(expect_check rc_expected stdout_expected stderr_expected file)
    execute_process(COMMAND ${TOOL} --check ${file} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL rc_expected)
        message(FATAL_ERROR "landscape-dump --check ${file}: exit ${rc}, expected ${rc_expected}\n${out}${err}")
    endif()
    if(NOT out STREQUAL stdout_expected)
        message(FATAL_ERROR "landscape-dump --check ${file}: stdout\n${out}\nexpected\n${stdout_expected}")
    endif()
    if(NOT err MATCHES "${stderr_expected}")
        message(FATAL_ERROR "landscape-dump --check ${file}: stderr '${err}'")
    endif()
endfunction()

file(READ ${DATA}/check-errors.expected errors_expected)
file(READ ${DATA}/check-warnings.expected warnings_expected)
expect_check(2 "${errors_expected}" "^$" ${DATA}/check-errors.xml)
expect_check(0 "${warnings_expected}" "^$" ${DATA}/check-warnings.xml)
expect_check(0 "errors 0, warnings 0\n" "^$" ${DATA}/gui-empty-landscape.xml)
expect_check(2 "error\tmalformed\tline 3\tthe file is cut short or not well formed after line 3: records after that point may be missing\nerrors 1, warnings 0\n"
    "^$" ${DATA}/check-cut-short.xml)
expect_check(1 "" "^No such file or directory: ${DATA}/check-missing.xml\n$" ${DATA}/check-missing.xml)
expect_check(1 "" "^'12 ' is not a valid integer value\n$" ${DATA}/model-bad-port.xml)
