// The live status page: the state from /api/v1/state, drawn as the terminal's
// status page draws it, and drawn again whenever the event stream says that
// something changed. Text only goes in through textContent.
"use strict";

(() => {
  const EVENT_KINDS = ["fault", "fault_changed", "device_lost", "device_answers", "path_switched", "field_changed",
    "polling_paused", "polling_resumed", "port_lost", "port_back", "command", "notice", "resync"];
  const TITLES = { redundant: "REDUNDANT CONFIGURATION - STATUS SCREEN",
    single: "SINGLE MVX-7700 CONFIGURATION - STATUS SCREEN" };
  // The signs the terminal writes after a value.
  const SIGNS = { V: "V", Cel: "C" };
  // A fault item's state as the terminal writes it.
  const FAULT_TEXTS = { ok: "OK", fault: "FLT", cleared: "OK*", not_available: "N/A", not_read: "XXX" };
  const RETRY_MS = 3000;

  const $ = (id) => document.getElementById(id);
  let sequence = 0;
  let layout = "";
  let fetching = false;
  let again = false;
  let stream = null;

  if (new URLSearchParams(location.search).has("wall")) document.body.classList.add("wall");

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function setLink(text, ok) {
    const link = $("link");
    link.textContent = text;
    link.classList.toggle("down", !ok);
  }

  // A device's fields in the terminal's groups: the ones an operator sets, the
  // measured ones, the fault items; the other pages' fields below them.
  function groups(device) {
    const status = device.fields.filter((f) => f.page === "status");
    return {
      operating: status.filter((f) => f.settable),
      maintenance: status.filter((f) => !f.settable),
      preselect: device.fields.filter((f) => f.page === "preselect"),
      comm: device.fields.filter((f) => f.page === "comm"),
    };
  }

  // A field and a fault item may share a name (the switch unit's XVA is both).
  function fieldId(slot, name) { return `field-${slot}-${name}`; }
  function itemId(slot, item) { return `fault-${slot}-${item}`; }

  function row(id, label, unit) {
    const r = element("div", "row");
    r.append(element("span", "label", label), element("span", "equals", " = "));
    const v = element("span", "v");
    v.id = id;
    r.append(v);
    if (SIGNS[unit]) r.append(element("span", "sign", " " + SIGNS[unit]));
    return r;
  }

  function fieldRows(parent, slot, fields) {
    for (const f of fields) parent.append(row(fieldId(slot, f.name), f.label, f.unit));
    return parent;
  }

  function group(title, className) {
    const g = element("section", "group " + className);
    g.append(element("h3", "", title));
    return g;
  }

  function more(title, slot, fields) {
    const d = element("details", "more");
    d.append(element("summary", "", title));
    return fieldRows(d, slot, fields);
  }

  function deviceBox(device) {
    const g = groups(device);
    const box = element("article", "device");
    box.id = "device-" + device.slot;
    const heading = element("h2", "heading");
    heading.append(element("span", "who", device.slot === "switch" ? "" : device.name.toUpperCase() + ": "),
      element("span", "status-text"));
    box.append(heading);
    const left = element("div", "column");
    left.append(fieldRows(group("OPERATING STATUS", "operating"), device.slot, g.operating),
      fieldRows(group("MAINTENANCE STATUS", "maintenance"), device.slot, g.maintenance));
    const right = element("div", "column");
    const faults = group("FAULT STATUS", "faults");
    for (const f of device.faults) faults.append(row(itemId(device.slot, f.item), f.item, ""));
    right.append(faults);
    const body = element("div", "groups");
    body.append(left, right);
    box.append(body);
    if (g.preselect.length) box.append(more("Pre-selects", device.slot, g.preselect));
    if (g.comm.length) box.append(more("Comm/util", device.slot, g.comm));
    return box;
  }

  function notInUse() {
    const box = element("article", "device unused");
    box.append(element("h2", "heading", "Not In Use"));
    return box;
  }

  // The boxes are made again only when the installation's shape changes, so
  // that an open "more" stays open.
  function build(state) {
    const devices = $("devices");
    devices.replaceChildren();
    if (state.configuration === "single") devices.append(notInUse());
    for (const d of state.devices) devices.append(deviceBox(d));
    if (state.configuration === "single") devices.append(notInUse());
  }

  function shapeOf(state) {
    return state.configuration + ":" + state.devices.map((d) =>
      d.slot + "(" + d.fields.map((f) => f.name).join() + "|" + d.faults.map((f) => f.item).join() + ")").join();
  }

  function show(id, text, meaning) {
    const v = $(id);
    if (!v) return;
    v.textContent = text;
    v.className = "v " + meaning;
  }

  function drawDevice(device) {
    const box = $("device-" + device.slot);
    box.classList.toggle("stale", device.stale);
    box.classList.toggle("silent", !device.answering);
    const status = box.querySelector(".status-text");
    status.textContent = device.status || (device.answering ? device.identity : "No Communication");
    status.classList.toggle("alert", !device.answering);
    for (const f of device.fields) show(fieldId(device.slot, f.name), f.text, f.meaning);
    for (const f of device.faults) show(itemId(device.slot, f.item), FAULT_TEXTS[f.state] || "XXX", f.state);
  }

  function drawLine(state) {
    const port = $("port");
    const p = state.port;
    port.textContent = `${p.name}, ${p.baud_rate} baud, ${p.parity} parity` + (p.up ? "" : ": LOST, reopening");
    port.classList.toggle("alert", !p.up);
    const polling = $("polling");
    polling.textContent = state.polling.runs ? "Polling" : "Polling paused: " + (state.polling.why || state.polling.paused_by);
    polling.classList.toggle("paused", !state.polling.runs);
  }

  function drawAbout(state) {
    const c = state.counters;
    $("about").textContent = `tarvok ${state.version}, started ${state.started}; frames sent ${c.frames_sent}, ` +
      `answers ${c.answers_received}, time-outs ${c.timeouts}, faults logged ${c.faults_logged}`;
  }

  function draw(state) {
    const shape = shapeOf(state);
    if (shape !== layout) {
      build(state);
      layout = shape;
    }
    $("title").textContent = TITLES[state.configuration] || "STATUS SCREEN";
    drawLine(state);
    for (const d of state.devices) drawDevice(d);
    drawAbout(state);
    sequence = state.sequence;
    document.body.dataset.sequence = String(state.sequence);
  }

  // One read of the state at a time; events during it ask for one more after it.
  async function refresh() {
    if (fetching) {
      again = true;
      return;
    }
    fetching = true;
    try {
      do {
        again = false;
        const answer = await fetch("/api/v1/state", { cache: "no-store" });
        if (!answer.ok) throw new Error("state: HTTP " + answer.status);
        draw(await answer.json());
      } while (again);
      if (stream && stream.readyState === EventSource.OPEN) setLink("live", true);
    } catch (e) {
      setLink("no answer from tarvok", false);
      setTimeout(refresh, RETRY_MS);
    } finally {
      fetching = false;
    }
  }

  function follow() {
    stream = new EventSource("/api/v1/events?since=" + sequence);
    for (const kind of EVENT_KINDS) stream.addEventListener(kind, refresh);
    stream.onopen = () => setLink("live", true);
    stream.onerror = () => {
      setLink("reconnecting", false);
      // The browser reconnects by itself, with Last-Event-ID, unless the
      // server refused the stream (too many connections): then after a while.
      if (stream.readyState === EventSource.CLOSED) setTimeout(follow, RETRY_MS);
    };
  }

  refresh().then(follow);
})();
