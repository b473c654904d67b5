// Drives the live glider panel in a real browser, as a pilot would: switches the flight
// computer on by its knob, watches its intro and start page in the state the server
// reports, presses GO for the wind page, holds the altimeter knob, drags the trim handle
// with the mouse and with a finger, sees the whole panel at three window sizes, and finds
// a second server on the same port refused. Then, flying the default scenario, it prints
// the figures of the live view (not pass marks): distinct pictures a second, the time
// from a click to its visible change, and the server's share of a core. Usage:
//   node live_panel_test.mjs PANEL_BINARY PANEL_CONFIG MODULES_DIR OUTPUT_DIR [SCENARIO]
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const [panelBinary, panelConfig, modulesDir, outputDir,
       scenario = join(here, "..", "..", "scenarios", "cross-country.txt")] = process.argv.slice(2);
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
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

async function openPage(browser, base, viewport, touch = false) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  await page.goto(base + "/");
  await waitFor("the first picture", async () => page.evaluate(() => window.panelStats.pictures > 0));
  return { context, page };
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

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

  await page.screenshot({ path: join(outputDir, "live-panel.png") });
  await page.context().close();
  await stopServer(still.server);

  // Flying the default scenario at 1x: the figures.
  const flying = await startServer(port + 1, ["--scenario", scenario]);
  servers.push(flying.server);
  const { page: watching } = await openPage(browser, flying.base, { width: 1440, height: 900 });

  await check("a flight's pictures reach the page; the figures", async () => {
    await sleep(1000);
    const seconds = 6;
    const pictures0 = await watching.evaluate(() => window.panelStats.pictures);
    const cpu0 = cpuSeconds(flying.server.pid), wall0 = performance.now();
    await sleep(seconds * 1000);
    const pictures1 = await watching.evaluate(() => window.panelStats.pictures);
    const cpu1 = cpuSeconds(flying.server.pid), wall1 = performance.now();
    const wallSeconds = (wall1 - wall0) / 1000;
    const distinct = (pictures1 - pictures0) / wallSeconds;
    console.log(`live: distinct frames per second ${distinct.toFixed(1)} of ${FRAMES_PER_SECOND}`);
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
