#!/bin/sh
# Stands in for the scaling program: its report is the file report.txt, and it fails without one.
cat > typed.txt
cp report.txt alscal.out 2> /dev/null
