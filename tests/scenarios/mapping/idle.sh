#!/bin/true
# Stands in for a program that nobody waits for. It never opens this file, which may be gone by then.
