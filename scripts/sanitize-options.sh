# scripts/sanitize-options.sh: the sanitizer run-time options every sanitizer run shares (sourced).
# Any report fails the run: undefined behaviour stops the program as a leak or a bad access does.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitize.supp:print_suppressions=0
