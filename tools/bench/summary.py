#!/usr/bin/env python3
"""Writes one table of every benchmark result: the JSON files Google Benchmark wrote (one per
program, --benchmark_out) become a Markdown table of time per iteration and each benchmark's own
figures (simulated seconds per wall second, percentiles, bytes...).

    summary.py OUT.md RESULT.json...
"""
import json
import os
import sys

# Fields of every result that are not a benchmark's own counters.
STANDARD = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message",
}


def figure(value):
    if isinstance(value, float):
        if value != 0 and (abs(value) >= 1e6 or abs(value) < 1e-2):
            return "%.3g" % value
        return "%.2f" % value
    return str(value)


def rows(path):
    with open(path) as f:
        data = json.load(f)
    program = os.path.splitext(os.path.basename(path))[0]
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        counters = ", ".join("%s %s" % (k, figure(v)) for k, v in b.items()
                             if k not in STANDARD and isinstance(v, (int, float)))
        if b.get("error_occurred"):
            counters = "error: " + b.get("error_message", "")
        yield (program, b["name"], "%s %s" % (figure(b["real_time"]), b["time_unit"]),
               "%s %s" % (figure(b["cpu_time"]), b["time_unit"]), str(b["iterations"]), counters)


def main():
    out, results = sys.argv[1], sys.argv[2:]
    lines = ["| program | benchmark | wall / iteration | CPU / iteration | iterations | figures |",
             "|---|---|---|---|---|---|"]
    context = None
    for path in sorted(results):
        if context is None:
            with open(path) as f:
                context = json.load(f).get("context", {})
        for row in rows(path):
            lines.append("| " + " | ".join(cell.replace("|", "/") for cell in row) + " |")
    header = []
    if context:
        header.append("Measured %s on %s (%s CPUs at %s MHz; the benchmark library is a %s build).\n" % (
            context.get("date", "?"), context.get("host_name", "?"), context.get("num_cpus", "?"),
            context.get("mhz_per_cpu", "?"), context.get("library_build_type", "?")))
    with open(out, "w") as f:
        f.write("\n".join(header + lines) + "\n")
    print("summary of %d programs in %s" % (len(results), out))


if __name__ == "__main__":
    main()
