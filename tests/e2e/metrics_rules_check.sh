#!/usr/bin/env bash
# The alert rules and dashboard queries the README gives for the metrics file, as Prometheus
# would run them: promtool accepts the rules, on made-up series each fires when it should and
# only then, and each query gives what its comment says.
# Usage: bash tests/e2e/metrics_rules_check.sh [BUILD_DIR]   (the build is not needed)
set -uo pipefail
cd "$(dirname "$0")/../.."
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-rules.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# The yaml block that follows "Alert rules for Prometheus" in the README.
awk '/^Alert rules for Prometheus/ { f = 1 } f && /^```yaml/ { r = 1; next } r && /^```/ { exit } r' README.md \
  >"$WORK/tarvok.rules.yml"
# The queries (comment lines left out) of the promql block after "Queries for a dashboard", one a line.
mapfile -t QUERIES < <(awk '/^Queries for a dashboard/ { f = 1 } f && /^```promql/ { r = 1; next } r && /^```/ { exit }
  r && !/^#/' README.md)

# station-1 (pc-1) runs and its unit A stops answering; station-2 (pc-2) loses its port;
# station-3 (pc-3) is stopped at 90 s. The switch unit of station-1 goes over to unit B at 60 s.
# station-1's polling pauses for a minute (an edit); station-4's stops at 30 s for good (terminal
# mode). The scrape of station-2's service fails from 30 s on.
cat >"$WORK/tarvok.test.yml" <<'TESTS'
rule_files: [tarvok.rules.yml]
evaluation_interval: 30s
tests:
  - interval: 30s
    input_series:
      - series: 'tarvok_up{instance="pc-1",installation="station-1"}'
        values: '1 1 1 1 1'
      - series: 'tarvok_up{instance="pc-2",installation="station-2"}'
        values: '1 1 1 1 1'
      - series: 'tarvok_up{instance="pc-3",installation="station-3"}'
        values: '1 1 1 0 0'
      - series: 'tarvok_port_up{installation="station-1"}'
        values: '1 1 1 1 1'
      - series: 'tarvok_port_up{installation="station-2"}'
        values: '1 0 0 0 0'
      - series: 'tarvok_device_up{installation="station-1",device="unit_a"}'
        values: '1 0 0 0 1'
      - series: 'tarvok_device_up{installation="station-1",device="unit_b"}'
        values: '1 1 0 1 1'
      - series: 'tarvok_device_up{installation="station-2",device="unit_a"}'
        values: '1 0 0 0 0'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="HPA",state="ok"}'
        values: '1 0 0 0 1'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="HPA",state="fault"}'
        values: '0 1 1 0 0'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="HPA",state="cleared"}'
        values: '0 0 0 1 0'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="LNA",state="fault"}'
        values: '0 1 0 0 0'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_b",item="LNA",state="not_available"}'
        values: '1 0 1 1 1'
      - series: 'tarvok_fault_state{installation="station-1",device="unit_a",item="HPA",state="fault"}'
        values: '0 0 0 0 0'
      - series: 'tarvok_switch_position{installation="station-1",device="switch",path="uplink",state="unit_a"}'
        values: '1 1 0 0 0'
      - series: 'tarvok_switch_position{installation="station-1",device="switch",path="uplink",state="unit_b"}'
        values: '0 0 1 1 1'
      - series: 'tarvok_rf_state{installation="station-1",device="unit_a",state="off"}'
        values: '0 0 0 0 0'
      - series: 'tarvok_rf_state{installation="station-1",device="unit_a",state="warming_up"}'
        values: '1 0 0 0 0'
      - series: 'tarvok_rf_state{installation="station-1",device="unit_a",state="on"}'
        values: '0 1 1 1 1'
      - series: 'tarvok_frequency_hertz{installation="station-1",device="unit_a",converter="up"}'
        values: '14250125000x4'
      - series: 'tarvok_frequency_hertz{installation="station-1",device="unit_a",converter="down"}'
        values: '10950000000x4'
      - series: 'tarvok_polling{installation="station-1"}'
        values: '1 0 0 1 1 1 1 1 1 1 1 1 1 1'
      - series: 'tarvok_polling{installation="station-4"}'
        values: '1 0 0 0 0 0 0 0 0 0 0 0 0 0'
      - series: 'up{job="tarvok",instance="pc-1:9187"}'
        values: '1 1 1 1 1'
      - series: 'up{job="tarvok",instance="pc-2:9187"}'
        values: '1 0 0 0 0'
      - series: 'node_textfile_mtime_seconds{instance="pc-1",file="/var/lib/tarvok-metrics/tarvok.prom"}'
        values: '0 30 30 30 30'
      - series: 'node_textfile_mtime_seconds{instance="pc-3",file="/var/lib/tarvok-metrics/tarvok.prom"}'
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
      - alertname: TarvokPortLost
        eval_time: 60s
        exp_alerts: []
      - alertname: TarvokPortLost
        eval_time: 90s
        exp_alerts:
          - exp_labels: {severity: critical, installation: station-2}
            exp_annotations:
              summary: "station-2: tarvok has lost its serial port for a minute"
      - alertname: TarvokFault
        eval_time: 0s
        exp_alerts: []
      - alertname: TarvokFault
        eval_time: 30s
        exp_alerts:
          - exp_labels: {severity: warning, installation: station-1, device: unit_b, item: HPA, state: fault}
            exp_annotations:
              summary: "station-1: HPA fault at unit_b"
          - exp_labels: {severity: warning, installation: station-1, device: unit_b, item: LNA, state: fault}
            exp_annotations:
              summary: "station-1: LNA fault at unit_b"
      - alertname: TarvokFault
        eval_time: 90s
        exp_alerts: []
      - alertname: TarvokPollingStopped
        eval_time: 300s
        exp_alerts: []
      - alertname: TarvokPollingStopped
        eval_time: 330s
        exp_alerts:
          - exp_labels: {severity: warning, installation: station-4}
            exp_annotations:
              summary: "station-4: tarvok has polled nothing for five minutes (terminal mode, or an edit left standing)"
      - alertname: TarvokNotScraped
        eval_time: 60s
        exp_alerts: []
      - alertname: TarvokNotScraped
        eval_time: 90s
        exp_alerts:
          - exp_labels: {severity: critical, job: tarvok, instance: "pc-2:9187"}
            exp_annotations:
              summary: "pc-2:9187: the tarvok service has not answered for a minute"
      - alertname: TarvokStopped
        eval_time: 60s
        exp_alerts: []
      - alertname: TarvokStopped
        eval_time: 90s
        exp_alerts:
          - exp_labels: {severity: warning, instance: pc-3, installation: station-3}
            exp_annotations:
              summary: "station-3: tarvok was stopped and watches nothing"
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
if [ "${#QUERIES[@]}" -ne 4 ]; then
  echo "FAIL - the README's dashboard block has the four queries this check knows (${#QUERIES[@]} found)"; status=1
fi
# Each query with what it gives on the series above, appended to the same test.
query_test() { # query eval_time labels value
  printf "      - expr: '%s'\n        eval_time: %s\n        exp_samples:\n          - labels: '%s'\n            value: %s\n" \
    "$1" "$2" "$3" "$4"
}
{
  echo "    promql_expr_test:"
  query_test "${QUERIES[0]:-}" 90s \
    'tarvok_switch_position{installation="station-1",device="switch",path="uplink",state="unit_b"}' 1
  query_test "${QUERIES[1]:-}" 30s 'tarvok_rf_state{installation="station-1",device="unit_a",state="on"}' 1
  query_test "${QUERIES[2]:-}" 30s '{installation="station-1",device="unit_b"}' 2
  query_test "${QUERIES[3]:-}" 0s '{installation="station-1",device="unit_a",converter="up"}' 14.250125
} >>"$WORK/tarvok.test.yml"

if promtool check rules "$WORK/tarvok.rules.yml" >"$WORK/check.out" 2>&1; then
  echo "ok   - promtool accepts the README's alert rules"
else
  echo "FAIL - promtool accepts the README's alert rules"; cat "$WORK/check.out"; status=1
fi
if (cd "$WORK" && promtool test rules tarvok.test.yml >test.out 2>&1); then
  echo "ok   - each alert rule fires when it should, and only then; each dashboard query gives its panel"
else
  echo "FAIL - each alert rule fires when it should, and only then; each dashboard query gives its panel"
  cat "$WORK/test.out"; status=1
fi
[ $status -eq 0 ] && echo "all passed"
exit $status
