// Drives the live glider panel in a real browser, as a pilot would: switches the flight
// computer on by its knob, watches its intro and start page in the state the server
// reports, presses GO for the wind page, holds the altimeter knob, drags the trim handle
// with the mouse and with a finger, sees the whole panel at three window sizes, and finds
// a second server on the same port refused. Then, flying the default scenario, it prints
// the figures of the live view (not pass marks): distinct pictures a second, the time
// from a click or a key to its visible change, and the server's share of a core, with
// the moving map drawn. It flies the glider by the keys and watches the map follow; and it listens
// to the sound: the synthesiser rendered offline, then the tone following the
// variometer through a climb, held while paused and silenced by the mute, with how far
// the sound lags the picture that came in the same message. Last it replays the real
// flight of the tests at the speed it is started with, changed and paused from the page. Usage:
//   node live_panel_test.mjs PANEL_BINARY PANEL_CONFIG MODULES_DIR OUTPUT_DIR [SCENARIO]
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const [panelBinary, panelConfig, modulesDir, outputDir,
       scenario = join(here, "..", "..", "scenarios", "cross-country.txt")] = process.argv.slice(2);
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const realLog = join(here, "..", "..", "host", "flightdata", "tests", "data", "2016-11-08-xcs-aaa-02.igc");
const port = 20000 + (process.pid % 20000);
const workdir = mkdtempSync(join(tmpdir(), "live-panel-"));
const results = [];
const FRAMES_PER_SECOND = 18;
const CLOCK_TICKS_PER_SECOND = 100;  // Linux's USER_HZ, the unit of /proc/PID/stat's times

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(label, predicate, timeoutMs = 15000) {
  const start = Date.now();
  let last;
  while (Date.now() - start < timeoutMs) {
    last = await predicate();
    if (last) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${label}`);
}

async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok   ${name}`);
  } catch (error) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

// A `panel serve` of its own; resolves when it answers.
// Serves what it is given: the panel held still, or ["--scenario", FILE] flying that.
async function startServer(serverPort, flown = [panelConfig]) {
  const server = spawn(panelBinary, ["serve", ...flown, "--modules", modulesDir, "--port", String(serverPort),
                                     "--workdir", join(workdir, String(serverPort))],
                       { stdio: ["ignore", "inherit", "inherit"] });
  const base = `http://127.0.0.1:${serverPort}`;
  await waitFor("the server", async () => { try { return (await fetch(base + "/state")).ok; } catch { return false; } });
  return { server, base };
}

function stopServer(server) {
  return new Promise((resolve) => {
    if (server.exitCode !== null) return resolve();
    server.once("exit", resolve);
    server.kill("SIGTERM");
  });
}

// CPU seconds the process has used, from /proc.
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS_PER_SECOND;  // utime, stime
}

// Where a panel point is on the screen, however the page has scaled the panel.
async function panelToScreen(page) {
  const box = await page.$eval("#panel", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  return (x, y) => ({ x: box.left + x * box.sx, y: box.top + y * box.sy });
}

// What any page said on its console as an error, or threw; a missing favicon aside.
const consoleErrors = [];
async function openPage(browser, base, viewport, touch = false) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  page.on("console", (message) => {
    if (message.type() === "error" && !/favicon/.test(message.location().url || ""))
      consoleErrors.push(`${viewport.width}x${viewport.height}: ${message.text()}`);
  });
  page.on("pageerror", (error) => consoleErrors.push(`${viewport.width}x${viewport.height}: ${error.message}`));
  await page.goto(base + "/");
  await waitFor("the first picture", async () => page.evaluate(() => window.panelStats.pictures > 0));
  return { context, page };
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

// The strongest frequency of a signal between low and high Hz, 1 Hz apart (Goertzel's
// recurrence for each).
function peakFrequency(samples, sampleRate, low = 100, high = 2000) {
  let best = 0, bestPower = -1;
  for (let f = low; f <= high; f++) {
    const coefficient = 2 * Math.cos(2 * Math.PI * f / sampleRate);
    let s1 = 0, s2 = 0;
    for (let i = 0; i < samples.length; i++) { const s0 = samples[i] + coefficient * s1 - s2; s2 = s1; s1 = s0; }
    const power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    if (power > bestPower) { bestPower = power; best = f; }
  }
  return best;
}

// Where the sound turns on and off: the loudness of each millisecond against half the loudest.
function beepEdges(samples, sampleRate) {
  const window = Math.round(sampleRate / 1000);
  const level = [];
  for (let i = 0; i + window <= samples.length; i += window) {
    let peak = 0;
    for (let j = i; j < i + window; j++) peak = Math.max(peak, Math.abs(samples[j]));
    level.push(peak);
  }
  const half = Math.max(...level) / 2;
  const rises = [], falls = [];
  for (let ms = 1; ms < level.length; ms++) {
    if (level[ms - 1] < half && level[ms] >= half) rises.push(ms);
    if (level[ms - 1] >= half && level[ms] < half) falls.push(ms);
  }
  if (level[0] >= half) rises.unshift(0);
  return { rises, falls };
}

// The largest step between two samples against the largest a sine of that pitch and
// amplitude makes: well above 1 is a click.
function clickRatio(samples, sampleRate, frequencyHz) {
  let step = 0, amplitude = 0;
  for (let i = 1; i < samples.length; i++) {
    step = Math.max(step, Math.abs(samples[i] - samples[i - 1]));
    amplitude = Math.max(amplitude, Math.abs(samples[i]));
  }
  return step / (amplitude * 2 * Math.sin(Math.PI * frequencyHz / sampleRate));
}

let browser;
const servers = [];
try {
  browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  mkdirSync(outputDir, { recursive: true });

  // The panel held still: the pilot's checks.
  const still = await startServer(port);
  servers.push(still.server);
  const base = still.base;
  const state = async () => (await fetch(base + "/state")).json();
  const areas = await (await fetch(base + "/areas")).json();
  const area = (module, index) => {
    const found = areas.find((a) => a.module === module && a.index === index);
    if (!found) throw new Error(`no mouse area ${index} on ${module}`);
    return found;
  };
  const texts = (s, module) => s.gauges.find((g) => g.module === module).elements.filter((e) => e.text !== undefined).map((e) => e.text);
  const { page } = await openPage(browser, base, { width: 1440, height: 900 });
  const toScreen = await panelToScreen(page);
  const centre = (a) => toScreen(a.box[0] + a.box[2] / 2, a.box[1] + a.box[3] / 2);

  await check("the power knob switches the flight computer on: intro, then the start page", async () => {
    const knob = centre(area("QT.T-KOR", 0));
    await page.mouse.click(knob.x, knob.y);
    await waitFor('"T-KOR FS98"', async () => texts(await state(), "QT.T-KOR").includes("T-KOR FS98"));
    await waitFor('"Altimeter"', async () => texts(await state(), "QT.T-KOR").includes("Altimeter"));
  });

  await check("GO shows the wind page", async () => {
    const go = centre(area("QT.T-KOR", 1));
    await page.mouse.click(go.x, go.y);
    await waitFor("a wind title", async () => texts(await state(), "QT.T-KOR").some((t) => /^(HW|TW)/.test(t)));
  });

  await check("holding the altimeter knob turns the pressure setting", async () => {
    const before = (await state()).tokens["0x4B"];
    const knob = centre(area("QT.HM-007", 0));
    await page.mouse.move(knob.x, knob.y);
    await page.mouse.down();
    await sleep(1500);
    await page.mouse.up();
    await waitFor("a new pressure setting", async () => (await state()).tokens["0x4B"] > before + 1);
  });

  const handle = area("QT.TR-010", 0);
  const handleX = handle.box[0] + handle.box[2] / 2;
  const handleY = (fraction) => handle.box[1] + 5 + fraction * (handle.box[3] - 10);

  await check("dragging the trim handle sets the elevator trim", async () => {
    const start = toScreen(handleX, handleY(0));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    for (let i = 1; i <= 10; i++) {
      const p = toScreen(handleX, handleY(i / 10));
      await page.mouse.move(p.x, p.y);
      await sleep(60);
    }
    await page.mouse.up();
    await waitFor("a nose-down trim", async () => (await state()).tokens["0x13F"] < -10000);
  });

  await check("the tooltip names the gauge, the area and what it does", async () => {
    const knob = centre(area("QT.HM-007", 0));
    await page.mouse.move(knob.x, knob.y);
    const title = await page.$eval("#panel", (c) => c.title);
    if (!/^Hoogtemeter knob_(up|down): the setting knob's (right|left) half: the altimeter setting (up|down)\nhelp id 0xA034$/.test(title))
      throw new Error(`tooltip "${title}"`);
  });

  for (const [width, height, touch] of [[1440, 900, false], [1024, 768, false], [390, 844, true]]) {
    await check(`the whole panel is seen at ${width}x${height}, in its proportions`, async () => {
      const { context, page: sized } = await openPage(browser, base, { width, height }, touch);
      const seen = await sized.$eval("#panel", (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
                 ratio: c.width / c.height, innerWidth: window.innerWidth, innerHeight: window.innerHeight,
                 scrollWidth: document.documentElement.scrollWidth };
      });
      await sized.screenshot({ path: join(outputDir, `live-panel-${width}x${height}.png`) });
      await context.close();
      if (seen.left < 0 || seen.top < 0 || seen.right > seen.innerWidth + 0.5 || seen.bottom > seen.innerHeight + 0.5)
        throw new Error(`the panel lies at ${JSON.stringify(seen)}`);
      if (seen.scrollWidth > seen.innerWidth) throw new Error(`the page is ${seen.scrollWidth} px wide`);
      if (Math.abs(seen.width / seen.height - seen.ratio) > 0.02) throw new Error(`the panel is stretched: ${JSON.stringify(seen)}`);
    });
  }

  await check("a finger dragging the trim handle on a phone sets the elevator trim", async () => {
    const { context, page: phone } = await openPage(browser, base, { width: 390, height: 844 }, true);
    const at = await panelToScreen(phone);
    const touch = await context.newCDPSession(phone);
    const point = (fraction) => { const p = at(handleX, handleY(fraction)); return [{ x: p.x, y: p.y }]; };
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(1) });
    for (let i = 9; i >= 0; i--) {
      await sleep(60);
      await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / 10) });
    }
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitFor("a nose-up trim", async () => (await state()).tokens["0x13F"] > 10000);
    await context.close();
  });

  await check("a second server on the same port stops with an error naming the port", async () => {
    const second = spawn(panelBinary, ["serve", panelConfig, "--modules", modulesDir, "--port", String(port),
                                       "--workdir", join(workdir, "second")], { stdio: ["ignore", "pipe", "pipe"] });
    let said = "";
    second.stdout.on("data", (d) => { said += d; });
    second.stderr.on("data", (d) => { said += d; });
    const code = await Promise.race([new Promise((resolve) => second.on("exit", resolve)), sleep(10000).then(() => "running")]);
    if (code === "running") { second.kill("SIGKILL"); throw new Error("it is still running"); }
    if (code === 0) throw new Error("it exited 0");
    if (!said.includes(`port ${port}`)) throw new Error(`it said "${said.trim()}"`);
    if ((await fetch(base + "/state")).status !== 200) throw new Error("the first server stopped answering");
  });

  await check("the override fields follow the panel's units; a bad value is named beside its field", async () => {
    await page.selectOption("#units", "2");  // metric, altitudes in metres
    await waitFor("the metric units", async () => (await state()).controls.units === 2);
    await waitFor("the airspeed field in km/h", async () =>
      page.evaluate(() => document.querySelector("#ias + .unit").textContent === "km/h" &&
                          Math.abs(Number(document.getElementById("ias").value) - 100) < 0.2));
    await page.fill("#wind", "-30");
    await page.dispatchEvent("#wind", "change");
    const said = await page.$eval("#wind", (input) => input.closest("label").querySelector(".field-error")?.textContent);
    if (said !== "The wind must be at least 0 km/h, not -30") throw new Error(`beside the wind: "${said}"`);
    if ((await state()).controls.wind_kmh !== 0) throw new Error("the bad wind was sent");
    await page.fill("#wind", "20");
    await page.dispatchEvent("#wind", "change");
    await waitFor("the wind taken", async () => (await state()).controls.wind_kmh === 20);
    if (await page.$("#side .field-error")) throw new Error("the message stays after the value is mended");
    await page.evaluate(() => { document.querySelector("#sound details").open = true; });
    await page.fill("#sound_sink_hz", "9000");
    await page.dispatchEvent("#sound_sink_hz", "change");
    const pitch = await page.$eval("#sound_sink_hz", (input) => input.closest("label").querySelector(".field-error")?.textContent);
    if (!pitch || !pitch.includes("at most 5000")) throw new Error(`beside the pitch: "${pitch}"`);
    if (await page.evaluate(() => window.panelSound.settings.sinkHz) === 9000) throw new Error("the pitch was taken");
  });

  await check("the glider menu offers water ballast and shows the session's glider after a reload", async () => {
    const missing = [];
    page.on("response", (response) => { if (response.status() >= 400) missing.push(response.url()); });
    await page.selectOption("#glider", "LS-4");
    if (await page.$eval("#ballast", (b) => b.max) !== "121") throw new Error("the LS-4 takes 121 l");
    await page.fill("#ballast", "100");
    await page.dispatchEvent("#ballast", "change");
    await waitFor("LS-4 with 100 l", async () => { const c = (await state()).controls; return c.glider === "LS-4" && c.ballast_l === 100; });
    await page.reload();
    await waitFor("the menu after the reload", async () =>
      page.evaluate(() => document.getElementById("glider").value === "LS-4" && document.getElementById("ballast").value === "100"));
    if (missing.length) throw new Error("not found: " + missing.join(", "));
  });

  await page.screenshot({ path: join(outputDir, "live-panel.png") });
  await page.context().close();
  await stopServer(still.server);

  await check("two servers started in one folder work in folders of their own", async () => {
    const folder = mkdtempSync(join(tmpdir(), "live-serve-"));
    const started = [];
    try {
      for (const n of [0, 1]) {
        const server = spawn(panelBinary, ["serve", panelConfig, "--modules", modulesDir, "--port", String(port + 10 + n)],
                             { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
        let said = "";
        server.stdout.on("data", (d) => { said += d; });
        server.stderr.on("data", (d) => { said += d; });
        started.push({ server, said: () => said });
        await waitFor("the server " + n, async () => said.includes("Serving"));
      }
      if (!started[0].said().includes(join(folder, "runs", "serve") + ")")) throw new Error(`the first said "${started[0].said()}"`);
      if (!started[1].said().includes("another panel serve works in runs/serve; this one works in runs/serve-2"))
        throw new Error(`the second said "${started[1].said()}"`);
    } finally {
      for (const { server } of started) await stopServer(server);
      rmSync(folder, { recursive: true, force: true });
    }
  });

  // The glider in the pilot's hands and the moving map, on a flight of their own.
  const handsFlight = await startServer(port + 2, ["--scenario", scenario]);
  servers.push(handsFlight.server);
  const { page: flyer } = await openPage(browser, handsFlight.base, { width: 1440, height: 900 });
  const flown = () => flyer.evaluate(() => window.panelState);
  // The map as last drawn, after the page has drawn the newest state.
  const drawnMap = () => flyer.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() =>
    resolve({ drawn: JSON.parse(JSON.stringify(window.panelMap.drawn)), state: window.panelMap.moving,
              width: window.panelMap.canvas.clientWidth, height: window.panelMap.canvas.clientHeight, scale: window.panelMap.scale })))));
  await waitFor("the release", async () => ((await flown()) || {}).time_ms > 11000, 30000);

  await check("the map draws the glider where the state puts it, follows it, and can be dragged away and brought back", async () => {
    const a = await drawnMap();
    const g = a.drawn.glider;
    if (!g) throw new Error("no glider drawn");
    // The state may have moved on by a frame since the drawing: a few metres.
    if (Math.hypot(g.east_m - a.state.glider.east_m, g.north_m - a.state.glider.north_m) > 5) throw new Error("the drawn glider is not the state's");
    if (Math.abs(g.x - a.width / 2) > 1 || Math.abs(g.y - a.height / 2) > 1) throw new Error(`following, the glider is at ${g.x}, ${g.y}`);
    const box = await flyer.$eval("#map", (c) => { const r = c.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
    await flyer.mouse.move(box.x + box.w / 2, box.y + box.h / 2);
    await flyer.mouse.down();
    await flyer.mouse.move(box.x + box.w / 2 + 60, box.y + box.h / 2 + 40, { steps: 5 });
    await flyer.mouse.up();
    const b = await drawnMap();
    await sleep(2000);
    const c = await drawnMap();
    // Dragged away, the glider's picture moves on the map as its place in the state does.
    const [gb, gc] = [b.drawn.glider, c.drawn.glider];
    const moved = Math.hypot(gc.east_m - gb.east_m, gc.north_m - gb.north_m);
    const expectX = gb.x + (gc.east_m - gb.east_m) * c.scale, expectY = gb.y - (gc.north_m - gb.north_m) * c.scale;
    if (moved < 20) throw new Error(`the glider moved ${moved.toFixed(0)} m in 2 s`);
    if (Math.hypot(c.drawn.glider.x - expectX, c.drawn.glider.y - expectY) > 1) throw new Error("the drawn glider did not move with the state");
    if (Math.abs(b.drawn.glider.x - b.width / 2 - 60) > 3) throw new Error("the drag did not move the map");
    await flyer.click("#map_follow");
    const d = await drawnMap();
    if (Math.abs(d.drawn.glider.x - d.width / 2) > 1 || Math.abs(d.drawn.glider.y - d.height / 2) > 1) throw new Error("Follow did not bring it back");
    const scale0 = d.scale;
    await flyer.click("#map_in");
    await flyer.mouse.move(box.x + box.w / 2, box.y + box.h / 2);
    await flyer.mouse.wheel(0, 300);
    const e = await drawnMap();
    if (!(e.scale < scale0 * 1.5 * 0.99)) throw new Error(`zoom: ${scale0} to ${e.scale}`);
  });

  await check("a key held banks the glider and turns its track on the map; let go it levels; the speed key holds", async () => {
    const track0 = (await drawnMap()).drawn.glider.track_deg;
    await flyer.keyboard.down("ArrowLeft");
    await waitFor("a left bank of 30 degrees", async () => (await flown()).flight.bank_deg < -30, 5000);
    const s = await flown();
    if (s.flight.flown_by !== "hands" || !s.hands.on) throw new Error(`flown by ${s.flight.flown_by}`);
    if (!/You fly/.test(await flyer.textContent("#who"))) throw new Error("the page does not say who flies");
    await sleep(3000);
    const turned = await drawnMap();
    const turnedDeg = ((track0 - turned.drawn.glider.track_deg) % 360 + 360) % 360;  // to the left
    if (turnedDeg < 30 || turnedDeg > 330) throw new Error(`the track turned ${turnedDeg.toFixed(0)} degrees left`);
    await flyer.keyboard.up("ArrowLeft");
    await waitFor("wings level", async () => Math.abs((await flown()).flight.bank_deg) < 3, 5000);
    const asked0 = (await flown()).hands.airspeed_kmh;
    await flyer.keyboard.down("KeyW");
    await sleep(1500);
    await flyer.keyboard.up("KeyW");
    await sleep(300);
    const asked1 = (await flown()).hands.airspeed_kmh;
    await sleep(1000);
    const asked2 = (await flown()).hands.airspeed_kmh;
    if (!(asked1 > asked0 + 10)) throw new Error(`the speed asked went from ${asked0} to ${asked1} km/h`);
    if (asked2 !== asked1) throw new Error(`let go, the speed asked moved from ${asked1} to ${asked2} km/h`);
    console.log(`hands: the track turned ${turnedDeg.toFixed(0)} degrees in 3 s at 45 degrees of bank; W asked ${asked0.toFixed(0)} then ${asked1.toFixed(0)} km/h`);
  });

  await check("a key to the picture that shows it; the figures", async () => {
    await flyer.evaluate(() => {
      window.keyLatencies = [];
      window.keyWatch = null;
      window.addEventListener("keydown", (event) => {
        if (event.repeat) return;
        window.keyWatch = { at: event.timeStamp, bank: event.code === "ArrowRight" ? 1 : -1, picture: null };
      }, true);
      window.addEventListener("panelmessage", (event) => {
        const watch = window.keyWatch, header = event.detail;
        if (watch && watch.picture === null && header.image && header.state.hands.bank === watch.bank) watch.picture = header.picture;
      });
      document.getElementById("panel").addEventListener("panelpicture", (event) => {
        const watch = window.keyWatch;
        if (!watch || watch.picture === null || event.detail.number < watch.picture) return;
        window.keyWatch = null;
        requestAnimationFrame(() => window.keyLatencies.push(performance.now() - watch.at));
      });
    });
    const KEYS = 20;
    for (let i = 0; i < KEYS; i++) {
      const key = i % 2 ? "ArrowRight" : "ArrowLeft";
      await flyer.keyboard.down(key);
      await sleep(150 + Math.random() * 200);
      await flyer.keyboard.up(key);
      await sleep(150 + Math.random() * 200);
    }
    const latencies = (await flyer.evaluate(() => window.keyLatencies)).sort((a, b) => a - b);
    if (latencies.length < KEYS / 2) throw new Error(`only ${latencies.length} of ${KEYS} keys showed`);
    console.log(`live: key to visible median ${quantile(latencies, 0.5).toFixed(0)} ms p95 ${quantile(latencies, 0.95).toFixed(0)} ms`);
  });

  await check("the program's pilot takes over from the button", async () => {
    await flyer.click("#pilot_on");
    await waitFor("the pilot", async () => (await flown()).flight.flown_by === "pilot", 5000);
    if (!/program's pilot/.test(await flyer.textContent("#who"))) throw new Error("the page does not say the pilot flies");
  });

  for (const [width, height, touch] of [[1440, 900, false], [390, 844, true]]) {
    await check(`the panel, the map and the controls at ${width}x${height}: nothing overlaps or is cut off`, async () => {
      const { context, page: sized } = await openPage(browser, handsFlight.base, { width, height }, touch);
      await waitFor("the map drawn", async () => sized.evaluate(() => window.panelMap.drawn.draws > 0 && window.panelMap.fixed !== null));
      await sized.check("#map_cores");
      await sleep(300);
      const seen = await sized.evaluate(() => {
        const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { id, l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        const boxes = [box("panel"), box("map"), box("side")];
        const overlaps = [];
        for (let i = 0; i < boxes.length; i++)
          for (let j = i + 1; j < boxes.length; j++) {
            const a = boxes[i], b = boxes[j];
            if (a.l < b.r - 0.5 && b.l < a.r - 0.5 && a.t < b.b - 0.5 && b.t < a.b - 0.5) overlaps.push(a.id + " and " + b.id);
          }
        const cut = [...document.querySelectorAll("#flying button, #flying label, #who, #hands_help, #side table, #side legend, #side button")]
          .filter((e) => e.offsetParent !== null && e.scrollWidth > e.clientWidth + 1).map((e) => e.id || e.tagName + " " + e.textContent.slice(0, 30));
        const side = document.getElementById("side");
        const tables = [...document.querySelectorAll("#state table")].filter((t) => t.getBoundingClientRect().right > side.getBoundingClientRect().right + 0.5);
        return { overlaps, cut, tablesOut: tables.length, scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth };
      });
      await sized.screenshot({ path: join(outputDir, `live-map-${width}x${height}.png`), fullPage: touch });
      await context.close();
      const problems = [];
      if (seen.overlaps.length) problems.push("overlapping: " + seen.overlaps.join(", "));
      if (seen.cut.length) problems.push("cut off: " + seen.cut.join(", "));
      if (seen.tablesOut) problems.push(`${seen.tablesOut} state tables wider than their column`);
      if (seen.scrollWidth > seen.innerWidth) problems.push(`the page is ${seen.scrollWidth} px wide`);
      if (problems.length) throw new Error(problems.join("; "));
    });
  }
  await flyer.screenshot({ path: join(outputDir, "live-map.png") });
  await flyer.context().close();
  await stopServer(handsFlight.server);

  await check("no page said an error on its console", async () => {
    if (consoleErrors.length) throw new Error(consoleErrors.join("; "));
  });

  // Flying the default scenario at 1x: the figures.
  const flying = await startServer(port + 1, ["--scenario", scenario]);
  servers.push(flying.server);
  const { page: watching } = await openPage(browser, flying.base, { width: 1440, height: 900 });

  await check("a flight's pictures reach the page; the figures", async () => {
    // The default scenario starts on tow with the panel held still: measure once the glider flies.
    while ((await (await fetch(flying.base + "/state")).json()).time_ms < 11000) await sleep(200);
    const seconds = 6;
    const pictures0 = await watching.evaluate(() => window.panelStats.pictures);
    const cpu0 = cpuSeconds(flying.server.pid), wall0 = performance.now();
    await sleep(seconds * 1000);
    const pictures1 = await watching.evaluate(() => window.panelStats.pictures);
    const cpu1 = cpuSeconds(flying.server.pid), wall1 = performance.now();
    const wallSeconds = (wall1 - wall0) / 1000;
    const distinct = (pictures1 - pictures0) / wallSeconds;
    console.log(`live: distinct frames per second ${distinct.toFixed(1)} of ${FRAMES_PER_SECOND}, the map drawn ` +
                `${(await watching.evaluate(() => window.panelMap.drawn.draws))} times so far`);
    console.log(`live: server cpu ${((cpu1 - cpu0) / wallSeconds).toFixed(2)} of a core`);
    if (distinct <= 0) throw new Error("no picture came");
  });

  await check("a click on the flight computer's knob shows on its LCD; the figures", async () => {
    const computer = (await (await fetch(flying.base + "/areas")).json()).filter((a) => a.module === "QT.T-KOR");
    const [knobArea, , left, right, up] = computer;  // knob, GO, left, right, up, down
    // The LCD lies between the knob, the side buttons and the up button: off it is blank,
    // on it shows the intro for a while.
    const lcd = [left.box[0] + left.box[2] + 4, knobArea.box[1] + knobArea.box[3] + 4, 0, 0];
    lcd[2] = right.box[0] - 4 - lcd[0];
    lcd[3] = up.box[1] - 4 - lcd[1];
    // In the page: from the press to the first picture whose LCD differs, painted.
    await watching.evaluate((box) => {
      const canvas = document.getElementById("panel");
      const context = canvas.getContext("2d");
      const [x, y, w, h] = box;
      let before = null, pressedAt = 0;
      window.clickLatencies = [];
      const changed = (a, b) => {
        let differing = 0;
        for (let i = 0; i < a.length; i += 4)
          if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 60) differing++;
        return differing > 20;
      };
      canvas.addEventListener("pointerdown", (event) => {
        before = context.getImageData(x, y, w, h).data;
        pressedAt = event.timeStamp;
      }, true);
      canvas.addEventListener("panelpicture", () => {
        if (before === null || !changed(before, context.getImageData(x, y, w, h).data)) return;
        before = null;
        requestAnimationFrame(() => window.clickLatencies.push(performance.now() - pressedAt));
      });
    }, lcd);
    const at = await panelToScreen(watching);
    const knob = at(knobArea.box[0] + knobArea.box[2] / 2, knobArea.box[1] + knobArea.box[3] / 2);
    const CLICKS = 20;
    let seen = 0;
    for (let i = 0; i < CLICKS; i++) {
      await watching.mouse.click(knob.x, knob.y);
      try {
        await waitFor("the knob's change", async () => (await watching.evaluate(() => window.clickLatencies.length)) > seen, 3000);
        seen++;
      } catch { /* a click whose change never showed counts as missing */ }
      await sleep(150 + Math.random() * 250);  // clicks fall at every point between frames
    }
    const latencies = (await watching.evaluate(() => window.clickLatencies)).sort((a, b) => a - b);
    if (latencies.length < CLICKS / 2) throw new Error(`only ${latencies.length} of ${CLICKS} clicks showed`);
    console.log(`live: click to visible median ${quantile(latencies, 0.5).toFixed(0)} ms p95 ${quantile(latencies, 0.95).toFixed(0)} ms`);
  });

  // The sound, switched on by a click as a pilot would.
  await watching.click("#sound_on");
  await waitFor("the sound on", async () => watching.evaluate(() => window.panelSound.on && window.panelSound.context.state === "running"));

  await check("the synthesiser rendered offline: the pitch at +2, 0 and -2 m/s, the beeps at +2", async () => {
    const SAMPLE_RATE = 48000;
    const rendered = await watching.evaluate(async (sampleRate) => {
      const { Synthesiser, DEFAULT_SETTINGS } = await import("/sound.js");
      const out = {};
      // 0 m/s lies in the dead band, silent by default: rendered without it.
      for (const [name, climb, deadBand] of [["+2", 2, true], ["0", 0, false], ["-2", -2, true]]) {
        const context = new OfflineAudioContext(1, sampleRate, sampleRate);
        const synth = new Synthesiser(context);
        synth.play({ vario_ms: climb }, "vario", { ...DEFAULT_SETTINGS, deadBand }, 0);
        synth.scheduleUntil(1);
        out[name] = Array.from((await context.startRendering()).getChannelData(0));
      }
      return out;
    }, SAMPLE_RATE);
    const problems = [];
    for (const [name, expectedHz] of [["+2", 900], ["0", 500], ["-2", 380]]) {
      const peakHz = peakFrequency(rendered[name], SAMPLE_RATE);
      const clicks = clickRatio(rendered[name], SAMPLE_RATE, expectedHz);
      console.log(`sound: ${name} m/s peaks at ${peakHz} Hz (${expectedHz} Hz expected), largest step ${clicks.toFixed(2)} of a sine's`);
      if (Math.abs(peakHz - expectedHz) > 0.02 * expectedHz) problems.push(`${name} m/s peaks at ${peakHz} Hz`);
      if (clicks > 1.2) problems.push(`${name} m/s clicks: a step ${clicks.toFixed(2)} times a sine's`);
    }
    // +2 m/s: a beep every 600 - 2/5 * 450 = 420 ms, sounding two thirds of it.
    const { rises, falls } = beepEdges(rendered["+2"], SAMPLE_RATE);
    const periods = rises.slice(1).map((at, i) => at - rises[i]);
    const duties = falls.filter((at) => at < rises[rises.length - 1]).map((at, i) => (at - rises[i]) / periods[i]);
    console.log(`sound: +2 m/s beeps start at ${rises.join(", ")} ms and end at ${falls.join(", ")} ms`);
    if (periods.length < 2 || periods.some((p) => Math.abs(p - 420) > 5)) problems.push(`beep periods ${periods.join(", ")} ms, not 420`);
    if (duties.length < 2 || duties.some((d) => Math.abs(d - 2 / 3) > 0.02)) problems.push(`beep duties ${duties.map((d) => d.toFixed(3)).join(", ")}, not 2/3`);
    if (problems.length) throw new Error(problems.join("; "));
  });

  await check("the speed command's tones, and which one the automatic mode plays", async () => {
    const tones = await watching.evaluate(async () => {
      const { toneFor, DEFAULT_SETTINGS } = await import("/sound.js");
      const describe = (t) => (t.audible ? `${t.frequencyHz} Hz ` + (t.periodMs > 0 ? `every ${t.periodMs} ms` : "continuous") : "silent");
      return [
        [{ speed_command_bars: -4 }, "speed", "380 Hz continuous"],  // PULL 4 bars
        [{ speed_command_bars: -1 }, "speed", "260 Hz continuous"],
        [{ speed_command_bars: 0 }, "speed", "silent"],               // on the centre mark
        [{ speed_command_bars: null }, "speed", "silent"],            // blank, or the computer off
        [{ speed_command_bars: 1 }, "speed", "650 Hz every 600 ms"],  // PUSH 1 bar
        [{ speed_command_bars: 4 }, "speed", "950 Hz every 240 ms"],
        [{ vario_ms: 2, speed_command_bars: 4, circling: true }, "auto", "900 Hz every 420 ms"],
        [{ vario_ms: 2, speed_command_bars: -4, circling: false }, "auto", "380 Hz continuous"],
        [{ vario_ms: -2, speed_command_bars: 4 }, "vario", "380 Hz continuous"],
        [{ vario_ms: 0.05, speed_command_bars: 4 }, "vario", "silent"],  // the dead band
        [{ vario_ms: null }, "vario", "silent"],
      ].map(([reading, mode, expected]) => [JSON.stringify(reading) + " " + mode, describe(toneFor(reading, mode, DEFAULT_SETTINGS)), expected]);
    });
    const wrong = tones.filter(([, got, expected]) => got !== expected);
    if (wrong.length) throw new Error(wrong.map(([name, got, expected]) => `${name}: ${got}, not ${expected}`).join("; "));
  });

  // In the page: each tenth of a second, the needle's reading, the tone it asks for, and
  // the pitch and loudness the sound has, heard through an analyser; and each picture's
  // moment on screen, for the lag.
  await watching.evaluate(() => {
    const sound = window.panelSound;
    sound.analyser.fftSize = 8192;
    sound.analyser.smoothingTimeConstant = 0;
    window.soundSamples = [];
    window.pictureSeen = new Map();
    document.getElementById("panel").addEventListener("panelpicture", (event) => {
      requestAnimationFrame(() => window.pictureSeen.set(event.detail.number, performance.now()));
    });
    const spectrum = new Float32Array(sound.analyser.frequencyBinCount);
    const wave = new Float32Array(sound.analyser.fftSize);
    window.soundSampler = setInterval(() => {
      sound.analyser.getFloatFrequencyData(spectrum);
      sound.analyser.getFloatTimeDomainData(wave);
      let bin = 1;
      for (let i = 1; i < spectrum.length - 1; i++) if (spectrum[i] > spectrum[bin]) bin = i;
      const [a, b, c] = [spectrum[bin - 1], spectrum[bin], spectrum[bin + 1]];
      const shift = Number.isFinite(a + b + c) && a - 2 * b + c !== 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
      const binHz = sound.context.sampleRate / sound.analyser.fftSize;
      window.soundSamples.push({
        at_ms: performance.now(), vario_ms: sound.reading.vario_ms, paused: window.panelState.paused,
        wantHz: sound.tone && sound.tone.audible ? sound.tone.frequencyHz : 0,
        pitchHz: sound.synth.oscillator.frequency.value, peakHz: (bin + shift) * binHz,
        loudness: wave.reduce((m, v) => Math.max(m, Math.abs(v)), 0),
      });
    }, 100);
  });
  const control = (body) => fetch(flying.base + "/control", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

  await check("the variometer's tone follows its needle through a climb; the figures", async () => {
    await watching.selectOption("#sound_mode", "vario");
    await control({ speed: 8 });  // the first climb starts about two simulated minutes in
    await waitFor("a climb of 1 m/s on the needle", async () => watching.evaluate(() => window.panelSound.reading.vario_ms > 1), 60000);
    await control({ speed: 1 });
    await sleep(3000);
    // Paused while it beeps, for the checks that follow.
    await waitFor("a climb on the needle", async () => watching.evaluate(() => window.panelSound.reading.vario_ms > 0.5), 10000);
    await control({ paused: true });
    await waitFor("the pause", async () => watching.evaluate(() => window.panelState.paused));
    const samples = await watching.evaluate(() => window.soundSamples.filter((s) => !s.paused));
    writeFileSync(join(outputDir, "sound-samples.json"), JSON.stringify(samples));  // to look at when it fails
    // The analyser hears the last 170 ms: its peak lies within 3 % of the pitches the needle
    // asked for in the last 200 ms, wherever the sound was on.
    const sounding = samples.map((s, i) => ({ ...s, asked: samples.slice(Math.max(0, i - 2), i + 1).map((p) => p.wantHz) }))
      .filter((s) => s.asked.every((hz) => hz > 0) && s.loudness > 0.01);
    const heard = sounding.filter((s) => s.peakHz > 0.97 * Math.min(...s.asked) && s.peakHz < 1.03 * Math.max(...s.asked));
    const climbing = heard.filter((s) => s.vario_ms > 0.5);
    const readings = samples.map((s) => s.vario_ms).filter((v) => typeof v === "number");
    console.log(`sound: needle from ${Math.min(...readings).toFixed(1)} to ${Math.max(...readings).toFixed(1)} m/s, ` +
                `heard at its pitch within 3 % in ${heard.length} of ${sounding.length} tenths of a second, ${climbing.length} of them in climb`);
    const log = await watching.evaluate(() => window.panelSound.log.map((e) => ({ ...e, seen_ms: window.pictureSeen.get(e.picture) })));
    const lags = log.filter((e) => e.seen_ms !== undefined).map((e) => e.set_ms + e.output_latency_ms - e.seen_ms).sort((a, b) => a - b);
    const outputLatency = log.length ? log[log.length - 1].output_latency_ms : 0;
    if (lags.length) console.log(`live: sound lag behind the picture ${quantile(lags, 0.5).toFixed(0)} ms (p95 ${quantile(lags, 0.95).toFixed(0)} ms, ` +
                                 `${lags.length} pictures; of it the audio output's latency ${outputLatency.toFixed(0)} ms)`);
    if (climbing.length < 10) throw new Error(`only ${climbing.length} tenths of a second heard in climb`);
    if (heard.length < 0.9 * sounding.length) throw new Error(`the pitch missed the needle's in ${sounding.length - heard.length} of ${sounding.length}`);
    if (lags.length < 10) throw new Error(`only ${lags.length} pictures matched to their sound`);
  });

  await check("a paused panel holds the sound still", async () => {
    await sleep(500);
    const from = await watching.evaluate(() => window.soundSamples.length);
    await sleep(1500);
    const held = await watching.evaluate((n) => window.soundSamples.slice(n), from);
    const pitches = held.map((s) => s.pitchHz), readings = new Set(held.map((s) => s.vario_ms));
    if (readings.size !== 1) throw new Error(`the reading moved: ${[...readings].join(", ")}`);
    if (Math.max(...pitches) - Math.min(...pitches) > 0.5) throw new Error(`the pitch moved: ${Math.min(...pitches)} to ${Math.max(...pitches)} Hz`);
    if (held[0].wantHz > 0 && !held.some((s) => s.loudness > 0.01)) throw new Error("the tone stopped");
  });

  await check("muting silences the sound; the settings stay in the browser", async () => {
    const loudest = async (ms) => {
      const from = await watching.evaluate(() => window.soundSamples.length);
      await sleep(ms);
      return watching.evaluate((n) => Math.max(0, ...window.soundSamples.slice(n).map((s) => s.loudness)), from);
    };
    const before = await loudest(800);
    await watching.check("#sound_mute");
    await sleep(1500);  // the fade, and the analyser's window and the output's latency behind it
    const muted = await loudest(800);
    if (!(before > 0.01)) throw new Error(`no sound before muting (${before})`);
    if (muted > 1e-4) throw new Error(`still ${muted} after muting`);
    const kept = await watching.evaluate(() => JSON.parse(localStorage.getItem("livePanel.sound")));
    if (!kept || kept.muted !== true || kept.mode !== "vario") throw new Error(`kept ${JSON.stringify(kept)}`);
    await watching.evaluate(() => clearInterval(window.soundSampler));
  });

  await check("a paused panel sends nothing", async () => {
    await fetch(flying.base + "/control", { method: "POST", headers: { "Content-Type": "application/json" }, body: '{"paused":true}' });
    await waitFor("the pause", async () => watching.evaluate(() => window.panelState && window.panelState.paused));
    await sleep(300);
    const before = await watching.evaluate(() => window.panelStats.pictures);
    await sleep(1500);
    const after = await watching.evaluate(() => window.panelStats.pictures);
    if (after !== before) throw new Error(`${after - before} pictures came while paused`);
  });

  await check("the page says when the server has gone away", async () => {
    await stopServer(flying.server);
    await waitFor("the notice", async () => watching.$eval("#notice", (n) => n.classList.contains("shown") && n.textContent.includes("gone away")), 5000);
  });
  // A logged flight replayed: the page starts at the server's speed and plays the log at
  // it, the pilot's choice of speed and the pause take hold, and the sound follows.
  const replaying = await startServer(port + 3, [panelConfig, "--replay", realLog, "--speed", "30"]);
  servers.push(replaying.server);
  const { page: replayPage } = await openPage(browser, replaying.base, { width: 1440, height: 900 });
  const replayState = async () => (await fetch(replaying.base + "/state")).json();
  await check("a replay plays at the speed it was started with, and the page shows that speed", async () => {
    await waitFor("the speed shown", async () => (await replayPage.$eval("#speed", (s) => s.value)) === "30");
    const first = await replayState();
    await sleep(2000);
    const second = await replayState();
    const pace = (second.time_ms - first.time_ms) / 2000;
    if (!(pace > 10)) throw new Error(`${pace}x real time`);
  });
  await check("the page's speed and pause take hold of the replay", async () => {
    await replayPage.selectOption("#speed", "60");
    await waitFor("speed 60", async () => (await replayState()).speed === 60);
    await replayPage.click("#pause");
    await waitFor("the pause", async () => (await replayState()).paused);
    const held = (await replayState()).time_ms;
    await sleep(800);
    if ((await replayState()).time_ms !== held) throw new Error("the replay ran on while paused");
  });
} catch (error) {
  results.push(["the page", false]);
  console.log(`FAIL the page: ${error.message}`);
} finally {
  if (browser) await browser.close();
  for (const server of servers) await stopServer(server);
  rmSync(workdir, { recursive: true, force: true });
}

const passed = results.filter(([, ok]) => ok).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length && results.length > 0 ? 0 : 1);
