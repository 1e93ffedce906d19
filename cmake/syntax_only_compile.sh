#!/bin/sh
# Runs the compile command it is given for syntax only, then leaves an empty object file where
# the command would have put one: the build tool then counts the unit as done until one of its
# sources or headers changes (the compiler still writes the dependency file).
object=
previous=
for argument in "$@"; do
    if [ "$previous" = "-o" ]; then
        object=$argument
    fi
    previous=$argument
done
"$@" -fsyntax-only || exit
if [ -n "$object" ]; then
    : >"$object"
fi
