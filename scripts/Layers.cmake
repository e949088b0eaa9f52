# Which folders each library of Dunvar may use: its own, the ones named on
# its line, and everything those may use in turn. The build links each
# library to the ones on its line, the `layers` test (CheckLayers.cmake)
# fails on an include outside what a folder may use, and the README draws
# the same graph. A library comes after every library it uses.
set(DUNVAR_LIBRARIES platform shell windowparts masterdata journal salesdocs docprint purchases pos taxbooks listings)
set(DUNVAR_USES_platform "")
set(DUNVAR_USES_shell platform)
# The window parts that several subsystems share (drop-down calendar, control
# factories, lookup and list-window bases).
set(DUNVAR_USES_windowparts shell)
set(DUNVAR_USES_masterdata windowparts)
set(DUNVAR_USES_journal masterdata)
set(DUNVAR_USES_salesdocs journal)
set(DUNVAR_USES_docprint salesdocs)
set(DUNVAR_USES_purchases docprint)
set(DUNVAR_USES_pos docprint)
set(DUNVAR_USES_taxbooks salesdocs)
set(DUNVAR_USES_listings purchases)
# Quelba, the price-label program, uses the platform and nothing else.
set(DUNVAR_USES_pricelabels platform)

# Every folder `folder` may include from (itself and all it uses, directly
# or through another), into `out`.
function(dunvar_reachable folder out)
  set(seen ${folder})
  set(todo ${DUNVAR_USES_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${DUNVAR_USES_${next}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
