# Sourced by the start-up benchmarks (startup.sh, startup_wine.sh): the
# figures over their runs. $work/NAME.txt holds one line a run of the
# program NAME, its measures in space-separated columns.
#
#   column NAME C      column C of every run, one value a line
#   minimum, median    of the values on standard input
#   paired A B C       "median (lowest-highest)" of the run-by-run ratios of
#                      column C of A to B

column() { cut -d' ' -f"$2" "$work/$1.txt"; }
minimum() { sort -g | head -n1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paired() {
  paste -d' ' <(column "$1" "$3") <(column "$2" "$3") | awk '{ print $1 / $2 }' |
    sort -g | awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.3fx (%.2f-%.2f)", m, v[1], v[NR] }'
}
