# The program path as one argument of a desktop entry's Exec line: bare when it holds
# nothing the Exec syntax reserves, else quoted with '"', '`', '$' and backslash escaped;
# "%" is doubled either way. The editor's association writes its entry by the same rule.
function(velmoran_exec_argument path out)
  string(REPLACE "%" "%%" value "${path}")
  if(value MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" value "${value}")
    set(value "\"${value}\"")
    # The desktop-entry string's own escape of the backslash.
    string(REPLACE "\\" "\\\\" value "${value}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
