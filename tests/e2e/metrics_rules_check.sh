#!/usr/bin/env bash
# The alert rules the README gives for the metrics file, as Prometheus would run them: promtool
# accepts them, and on made-up series each fires when it should and only then.
# Usage: bash tests/e2e/metrics_rules_check.sh [BUILD_DIR]   (the build is not needed)
set -uo pipefail
cd "$(dirname "$0")/../.."
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-rules.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# The yaml block that follows "Alert rules for Prometheus" in the README.
awk '/^Alert rules for Prometheus/ { f = 1 } f && /^```yaml/ { r = 1; next } r && /^```/ { exit } r' README.md \
  >"$WORK/tarvok.rules.yml"

cat >"$WORK/tarvok.test.yml" <<'TESTS'
rule_files: [tarvok.rules.yml]
evaluation_interval: 30s
tests:
  - interval: 30s
    input_series:
      - series: 'tarvok_device_up{installation="station-1",device="unit_a"}'
        values: '1 0 0 0 1'
      - series: 'tarvok_device_up{installation="station-1",device="unit_b"}'
        values: '1 1 0 1 1'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="HPA"}'
        values: '0 1 1 2 0'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="LNA"}'
        values: '3 3 3 3 3'
      - series: 'node_textfile_mtime_seconds{instance="pc-1",file="/var/lib/tarvok-metrics/tarvok.prom"}'
        values: '0 30 30 30 30'
      - series: 'node_textfile_mtime_seconds{instance="pc-1",file="/var/lib/other.prom"}'
        values: '0 0 0 0 0'
    alert_rule_test:
      - alertname: TarvokDeviceNotAnswering
        eval_time: 30s
        exp_alerts: []
      - alertname: TarvokDeviceNotAnswering
        eval_time: 90s
        exp_alerts:
          - exp_labels: {severity: critical, installation: station-1, device: unit_a}
            exp_annotations:
              summary: "station-1: unit_a has not answered for a minute"
      - alertname: TarvokDeviceNotAnswering
        eval_time: 120s
        exp_alerts: []
      - alertname: TarvokFault
        eval_time: 30s
        exp_alerts:
          - exp_labels: {severity: warning, installation: station-1, device: unit_b, item: HPA}
            exp_annotations:
              summary: "station-1: HPA fault at unit_b"
      - alertname: TarvokFault
        eval_time: 90s
        exp_alerts: []
      - alertname: TarvokMetricsStale
        eval_time: 60s
        exp_alerts: []
      - alertname: TarvokMetricsStale
        eval_time: 120s
        exp_alerts:
          - exp_labels: {severity: warning, instance: pc-1, file: /var/lib/tarvok-metrics/tarvok.prom}
            exp_annotations:
              summary: "pc-1: tarvok has not rewritten its metrics file for a minute"
TESTS

status=0
if promtool check rules "$WORK/tarvok.rules.yml" >"$WORK/check.out" 2>&1; then
  echo "ok   - promtool accepts the README's alert rules"
else
  echo "FAIL - promtool accepts the README's alert rules"; cat "$WORK/check.out"; status=1
fi
if (cd "$WORK" && promtool test rules tarvok.test.yml >test.out 2>&1); then
  echo "ok   - each alert rule fires when it should, and only then"
else
  echo "FAIL - each alert rule fires when it should, and only then"; cat "$WORK/test.out"; status=1
fi
[ $status -eq 0 ] && echo "all passed"
exit $status
