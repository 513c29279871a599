// The status page in Debian's chromium, next to tarvok's own screen in tmux:
// the same values as the terminal, a fault set in the simulator on the page
// within 2 s of the terminal showing it, a silenced unit "No Communication"
// with its values dimmed, the fault in /faults, the page readable on a phone
// and on a wall, and not one error in the browser's console. Prints a line
// per check ("ok   - ..." or "FAIL - ...") and exits with the failures' count.
//
// Environment: BASE (http://127.0.0.1:PORT), TMUX_SOCKET, SIM_CONTROL (the
// simulator's control FIFO), CHROMIUM, PROFILE (a fresh folder), ARTEFACTS.
import { appendFileSync, mkdirSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { chromium } from "playwright-core";

const env = (name) => {
  if (!process.env[name]) throw new Error(`${name} is not set`);
  return process.env[name];
};
const BASE = env("BASE");
const ARTEFACTS = env("ARTEFACTS");
let failures = 0;

function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} - ${what}${detail ? ` (${detail})` : ""}`);
  if (!ok) failures += 1;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

// The terminal's screen, and one device's column of it with the blanks
// around "=" taken out: "UCF=14250.000RST=OK".
const screen = () => execFileSync("tmux", ["-S", env("TMUX_SOCKET"), "capture-pane", "-p"]).toString().split("\n");
const COLUMNS = { switch: [0, 27], A: [27, 53], B: [53, 80] };
function terminalColumn(slot, lines = screen()) {
  const [from, to] = COLUMNS[slot];
  return lines.slice(6, 21).map((l) => [...l].slice(from, to).join("").replace(/\s*=\s*/g, "=")).join(" | ");
}
// "LABEL=TEXT" standing whole in the column: not the end of a longer label,
// not the start of a longer value. A frequency fills its place and runs
// into the next label ("14250.000RST"), so a digit may touch a label.
function terminalShows(column, label, text) {
  const wanted = `${label}=${text}`;
  for (let at = column.indexOf(wanted); at >= 0; at = column.indexOf(wanted, at + 1)) {
    const before = column[at - 1] || " ";
    const after = column[at + wanted.length] || " ";
    if (/[A-Z]/.test(before) || /[0-9.*a-z/]/.test(after)) continue;
    if (!/[0-9]$/.test(text) && /[A-Z]/.test(after)) continue;
    return true;
  }
  return false;
}
const simulator = (command) => appendFileSync(env("SIM_CONTROL"), command + "\n");

const state = async () => (await fetch(BASE + "/api/v1/state")).json();

const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const context = await chromium.launchPersistentContext(env("PROFILE"), {
  executablePath: env("CHROMIUM"), headless: true, args, viewport: { width: 1280, height: 800 },
});
const consoleErrors = [];
const page = context.pages()[0] || await context.newPage();
page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") consoleErrors.push(m.text()); });
page.on("pageerror", (e) => consoleErrors.push(String(e)));
page.on("requestfailed", (r) => { if (!r.url().includes("/api/v1/events")) consoleErrors.push("failed: " + r.url()); });
mkdirSync(ARTEFACTS, { recursive: true });

try {
  await page.goto(BASE + "/");
  const drawn = await waitFor("the page is drawn", () => page.evaluate(() =>
    document.body.dataset.sequence !== undefined && document.getElementById("fault-A-HPA")?.textContent === "OK"), 10);
  check("the page draws the installation from /api/v1/state", drawn);
  check("and follows the event stream", await waitFor("live", async () => (await page.textContent("#link")) === "live", 5));

  // The same values as the terminal, field by field and item by item.
  const s = await state();
  const lines = screen();
  for (const d of s.devices) {
    const column = terminalColumn(d.slot, lines);
    const differ = [];
    const status = d.fields.filter((f) => f.page === "status").map((f) => [f.label, `#field-${d.slot}-${f.name}`]);
    const items = d.faults.map((f) => [f.item, `#fault-${d.slot}-${f.item}`]);
    for (const [label, id] of [...status, ...items]) {
      const text = await page.textContent(id);
      if (!terminalShows(column, label, text)) differ.push(`${label}=${text}`);
    }
    check(`every value of ${d.name} on the page is the terminal's (${status.length + items.length})`,
      differ.length === 0, differ.join(", ") || "");
    const heading = (await page.textContent(`#device-${d.slot} .heading`)).trim();
    check(`${d.name}'s heading is the terminal's: ${heading}`, lines[1].includes(heading));
  }

  // A fault set in the simulator: on the page within 2 s of the terminal.
  simulator("fault A HPA on");
  const onTerminal = await waitFor("FLT on the terminal",
    () => terminalShows(terminalColumn("A"), "HPA", "FLT") && Date.now(), 20);
  check("the terminal shows unit A's HPA fault", onTerminal);
  const onPage = await waitFor("fault on the page", async () =>
    (await page.getAttribute("#fault-A-HPA", "class")).includes("fault") && Date.now(), 5);
  check("the page shows it as a fault within 2 s of the terminal", onPage && onPage - onTerminal <= 2000,
    onPage ? `${Math.max(0, onPage - onTerminal)} ms after` : "never");
  check("in the fault colour", await page.evaluate(() =>
    getComputedStyle(document.getElementById("fault-A-HPA")).color) === "rgb(255, 85, 85)");

  // A silenced unit.
  simulator("silence B");
  const silent = await waitFor("No Communication on the terminal", () => screen()[1].includes("UNIT B: No Communication"), 30);
  check("the terminal shows unit B: No Communication", silent);
  check("the page says so for unit B", await waitFor("No Communication on the page", async () =>
    (await page.textContent("#device-B .heading")).includes("No Communication"), 2));
  const colours = await page.evaluate(() => ({
    b: getComputedStyle(document.getElementById("field-B-UCA")).color,
    a: getComputedStyle(document.getElementById("field-A-UCA")).color,
    stale: document.getElementById("device-B").classList.contains("stale"),
    text: document.getElementById("field-B-UCA").textContent,
  }));
  check("its last values stay, dimmed", colours.stale && colours.b !== colours.a && colours.text !== "XX.X",
    `${colours.text} in ${colours.b}, unit A's in ${colours.a}`);
  const shot = join(ARTEFACTS, "status-page.png");
  await page.screenshot({ path: shot, fullPage: true });
  console.log(`       screenshot: ${shot}`);

  // Readable on a phone: nothing wider than the screen.
  await page.setViewportSize({ width: 390, height: 844 });
  await sleep(300);
  check("on a phone nothing is wider than the screen", await page.evaluate(() =>
    document.documentElement.scrollWidth <= window.innerWidth));
  await page.screenshot({ path: join(ARTEFACTS, "status-page-phone.png"), fullPage: true });

  // And on a wall: large type, the three units side by side within the screen.
  await page.setViewportSize({ width: 1920, height: 1080 });
  await page.goto(BASE + "/?wall");
  await waitFor("wall drawn", () => page.evaluate(() => document.body.dataset.sequence !== undefined), 5);
  const wall = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll(".device")].map((b) => b.getBoundingClientRect());
    return {
      font: parseFloat(getComputedStyle(document.body).fontSize),
      inside: boxes.every((r) => r.right <= window.innerWidth && r.bottom <= window.innerHeight),
      row: boxes.length === 3 && boxes.every((r) => r.top === boxes[0].top),
      overflow: document.documentElement.scrollWidth > window.innerWidth,
    };
  });
  check("on a wall the type is large and the units stand side by side on one screen",
    wall.font >= 24 && wall.inside && wall.row && !wall.overflow, JSON.stringify(wall));
  await page.screenshot({ path: join(ARTEFACTS, "status-page-wall.png") });

  // The fault in the history page.
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(BASE + "/faults?device=A");
  const rows = await page.$$eval("table.faults tbody tr", (trs) => trs.map((tr) => tr.textContent));
  check("the fault is in /faults", rows.some((r) => r.includes("Unit A") && r.includes("HPA")), rows[0] || "no rows");
  await page.screenshot({ path: join(ARTEFACTS, "faults-page.png") });
} catch (e) {
  check("the browser scenario ran to its end", false, String(e));
} finally {
  check("no error in the browser's console", consoleErrors.length === 0, consoleErrors.join("; "));
  await context.close();
}
process.exit(Math.min(failures, 100));
