// The live page's moving map: the glider and its trail, the goal, the clouds over the
// thermals (and, for practice, their cores), the wind, the final glide's reach and a
// scale, drawn in metres east and north of the flight's origin on a canvas. It follows
// the glider until dragged away; the wheel, a pinch and the buttons zoom; north or the
// track is up. The server sends what stays put at /map once and again when its version
// changes, and what moves with every state.

const TRAIL_POINTS = 3000;
const MIN_SCALE = 0.002, MAX_SCALE = 2;  // CSS pixels a metre
const ARRIVAL_RADIUS_M = 300;            // the program's pilot counts as arrived within it
const NICE_LENGTHS_M = [50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000];

export class MovingMap {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d");
    this.fixed = null;          // from /map
    this.moving = null;         // the state's map
    this.flight = null;         // the state's flight
    this.absence = "No flight: the panel is held still.";  // shown while there is no flight
    this.trail = [];            // [east_m, north_m]
    this.scale = 0.012;         // CSS pixels a metre: 30 km across 360 px, the reach from 1000 m
    this.centre = { east: 0, north: 0 };
    this.following = true;
    this.trackUp = false;
    this.showCores = false;
    this.pointers = new Map();  // the pointers down on the map, for drags and pinches
    this.pinch = null;
    this.drawPending = false;
    // What the last drawing put where, for the test and for anyone who asks.
    this.drawn = { draws: 0, glider: null, trailPoints: 0 };
    this.listen();
    new ResizeObserver(() => this.requestDraw()).observe(canvas);
  }

  // A state from the feed: the moving part, and the fixed part fetched when its version changed.
  update(state) {
    if (!state.map || !state.flight) {
      const absence = state.replay ? "A logged flight replayed: not mapped." : "No flight: the panel is held still.";
      if (absence !== this.absence) { this.absence = absence; this.requestDraw(); }
      return;
    }
    this.moving = state.map;
    this.flight = state.flight;
    if (!this.fixed || this.fixed.version !== state.map.fixed_version) this.fetchFixed(state.map.fixed_version);
    const g = state.map.glider;
    const last = this.trail[this.trail.length - 1];
    if (!last || Math.hypot(g.east_m - last[0], g.north_m - last[1]) > 2) {
      this.trail.push([g.east_m, g.north_m]);
      if (this.trail.length > TRAIL_POINTS) this.trail.splice(0, this.trail.length - TRAIL_POINTS);
    }
    if (this.following) this.centre = { east: g.east_m, north: g.north_m };
    this.requestDraw();
  }

  async fetchFixed(version) {
    if (this.fetching === version) return;
    this.fetching = version;
    try {
      const response = await fetch("/map");
      if (response.ok) this.fixed = await response.json();
    } catch { /* asked again with the next state */ }
    this.fetching = null;
    this.requestDraw();
  }

  zoom(factor, at) {
    const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, this.scale * factor));
    if (at && !this.following) {  // the point under the pointer stays put
      const ground = this.toGround(at.x, at.y);
      this.scale = scale;
      const moved = this.toGround(at.x, at.y);
      this.centre = { east: this.centre.east + ground.east - moved.east, north: this.centre.north + ground.north - moved.north };
    } else this.scale = scale;
    this.requestDraw();
  }

  follow() {
    this.following = true;
    if (this.moving) this.centre = { east: this.moving.glider.east_m, north: this.moving.glider.north_m };
    this.requestDraw();
    this.canvas.dispatchEvent(new CustomEvent("mapfollow", { detail: { following: true } }));
  }

  setTrackUp(on) { this.trackUp = on; this.requestDraw(); }
  setShowCores(on) { this.showCores = on; this.requestDraw(); }

  // Up on the screen, in compass degrees.
  up() { return this.trackUp && this.moving ? this.moving.glider.track_deg : 0; }

  // Ground metres to canvas CSS pixels, and back.
  toScreen(east, north) {
    const w = this.canvas.clientWidth, h = this.canvas.clientHeight;
    const r = this.up() * Math.PI / 180, c = Math.cos(r), s = Math.sin(r);
    const dx = (east - this.centre.east) * this.scale, dy = (north - this.centre.north) * this.scale;
    return { x: w / 2 + dx * c - dy * s, y: h / 2 - (dx * s + dy * c) };
  }
  toGround(x, y) {
    const w = this.canvas.clientWidth, h = this.canvas.clientHeight;
    const r = this.up() * Math.PI / 180, c = Math.cos(r), s = Math.sin(r);
    const sx = (x - w / 2) / this.scale, sy = (h / 2 - y) / this.scale;
    return { east: this.centre.east + sx * c + sy * s, north: this.centre.north - sx * s + sy * c };
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener("wheel", (event) => {
      event.preventDefault();
      this.zoom(Math.exp(-event.deltaY * 0.002), { x: event.offsetX, y: event.offsetY });
    }, { passive: false });
    canvas.addEventListener("pointerdown", (event) => {
      canvas.setPointerCapture(event.pointerId);
      this.pointers.set(event.pointerId, { x: event.offsetX, y: event.offsetY });
      if (this.pointers.size === 2) {
        const [a, b] = [...this.pointers.values()];
        this.pinch = { distance: Math.hypot(a.x - b.x, a.y - b.y), scale: this.scale };
      }
    });
    canvas.addEventListener("pointermove", (event) => {
      const before = this.pointers.get(event.pointerId);
      if (!before) return;
      const now = { x: event.offsetX, y: event.offsetY };
      this.pointers.set(event.pointerId, now);
      if (this.pointers.size >= 2 && this.pinch) {
        const [a, b] = [...this.pointers.values()];
        const distance = Math.hypot(a.x - b.x, a.y - b.y);
        if (this.pinch.distance > 0) {
          this.scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, this.pinch.scale * distance / this.pinch.distance));
          this.requestDraw();
        }
        return;
      }
      if (Math.hypot(now.x - before.x, now.y - before.y) < 0.5) return;
      const from = this.toGround(before.x, before.y), to = this.toGround(now.x, now.y);
      this.centre = { east: this.centre.east + from.east - to.east, north: this.centre.north + from.north - to.north };
      if (this.following) {
        this.following = false;
        canvas.dispatchEvent(new CustomEvent("mapfollow", { detail: { following: false } }));
      }
      this.requestDraw();
    });
    const up = (event) => {
      this.pointers.delete(event.pointerId);
      if (this.pointers.size < 2) this.pinch = null;
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
  }

  requestDraw() {
    if (this.drawPending) return;
    this.drawPending = true;
    requestAnimationFrame(() => { this.drawPending = false; this.draw(); });
  }

  draw() {
    const canvas = this.canvas, ctx = this.context;
    const ratio = window.devicePixelRatio || 1;
    const w = canvas.clientWidth, h = canvas.clientHeight;
    if (w === 0 || h === 0) return;
    if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
      canvas.width = Math.round(w * ratio);
      canvas.height = Math.round(h * ratio);
    }
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.fillStyle = "#40513a";
    ctx.fillRect(0, 0, w, h);
    if (!this.moving) {
      this.label(this.absence, w / 2, h / 2, "center", "#ddd");
      return;
    }
    this.drawReach();
    this.drawThermals();
    this.drawGoal();
    this.drawTrail();
    this.drawGlider();
    this.drawWind(w);
    this.drawScale(h);
    this.drawNorth(w);
    this.drawn.draws++;
  }

  drawReach() {
    const reach = this.moving.reach_m, g = this.moving.glider, ctx = this.context;
    if (!reach || reach.every((r) => r <= 0)) return;
    ctx.beginPath();
    reach.forEach((r, i) => {
      const bearing = i * 2 * Math.PI / reach.length;
      const p = this.toScreen(g.east_m + r * Math.sin(bearing), g.north_m + r * Math.cos(bearing));
      if (i === 0) ctx.moveTo(p.x, p.y); else ctx.lineTo(p.x, p.y);
    });
    ctx.closePath();
    ctx.fillStyle = "rgba(120, 190, 255, 0.16)";
    ctx.fill();
    ctx.strokeStyle = "rgba(140, 200, 255, 0.8)";
    ctx.lineWidth = 1.5;
    ctx.setLineDash([6, 4]);
    ctx.stroke();
    ctx.setLineDash([]);
  }

  drawThermals() {
    if (!this.fixed) return;
    const ctx = this.context, drift = this.moving.drift_m, cloudBase = this.fixed.cloud_base_m;
    for (const t of this.fixed.thermals) {
      const p = this.toScreen(t.east_m + drift.east_m, t.north_m + drift.north_m);
      // A cumulus where the thermal reaches the cloud base; without one, every thermal is marked.
      if (cloudBase === null || t.top_m >= cloudBase) this.cumulus(p, Math.max(10, t.outer_radius_m * this.scale));
      if (this.showCores) {
        ctx.beginPath();
        ctx.arc(p.x, p.y, Math.max(2, t.outer_radius_m * this.scale), 0, 2 * Math.PI);
        ctx.strokeStyle = "rgba(255, 170, 60, 0.9)";
        ctx.lineWidth = 1;
        ctx.stroke();
        ctx.beginPath();
        ctx.arc(p.x, p.y, Math.max(2, t.core_radius_m * this.scale), 0, 2 * Math.PI);
        ctx.fillStyle = "rgba(255, 120, 40, 0.75)";
        ctx.fill();
        this.label("+" + t.peak_updraft_ms.toFixed(1) + " m/s", p.x + 6, p.y - 6, "left", "#ffd9a8");
      }
    }
  }

  cumulus(p, size) {
    const ctx = this.context;
    ctx.fillStyle = "rgba(250, 250, 250, 0.85)";
    ctx.beginPath();
    for (const [dx, dy, r] of [[-0.5, 0.1, 0.45], [0, -0.2, 0.6], [0.5, 0.05, 0.45], [0.15, 0.25, 0.4], [-0.2, 0.3, 0.35]]) {
      ctx.moveTo(p.x + dx * size + r * size, p.y + dy * size);
      ctx.arc(p.x + dx * size, p.y + dy * size, r * size, 0, 2 * Math.PI);
    }
    ctx.fill();
  }

  drawGoal() {
    if (!this.fixed) return;
    const ctx = this.context, goal = this.fixed.goal, g = this.moving.glider;
    const p = this.toScreen(goal.east_m, goal.north_m), from = this.toScreen(g.east_m, g.north_m);
    ctx.strokeStyle = "rgba(255, 235, 120, 0.7)";
    ctx.setLineDash([4, 6]);
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.moveTo(from.x, from.y);
    ctx.lineTo(p.x, p.y);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.arc(p.x, p.y, Math.max(6, ARRIVAL_RADIUS_M * this.scale), 0, 2 * Math.PI);
    ctx.strokeStyle = "#ffe878";
    ctx.lineWidth = 2;
    ctx.stroke();
    ctx.beginPath();  // a flag
    ctx.moveTo(p.x, p.y);
    ctx.lineTo(p.x, p.y - 18);
    ctx.lineTo(p.x + 11, p.y - 14);
    ctx.lineTo(p.x, p.y - 10);
    ctx.fillStyle = "#ffe878";
    ctx.stroke();
    ctx.fill();
    const km = Math.hypot(goal.east_m - g.east_m, goal.north_m - g.north_m) / 1000;
    this.label("goal " + km.toFixed(1) + " km", p.x + 14, p.y - 4, "left", "#ffe878");
  }

  drawTrail() {
    const ctx = this.context;
    if (this.trail.length < 2) return;
    ctx.beginPath();
    this.trail.forEach(([e, n], i) => {
      const p = this.toScreen(e, n);
      if (i === 0) ctx.moveTo(p.x, p.y); else ctx.lineTo(p.x, p.y);
    });
    const g = this.moving.glider, now = this.toScreen(g.east_m, g.north_m);
    ctx.lineTo(now.x, now.y);
    ctx.strokeStyle = "#e04ad0";
    ctx.lineWidth = 2;
    ctx.stroke();
  }

  drawGlider() {
    const ctx = this.context, g = this.moving.glider;
    const p = this.toScreen(g.east_m, g.north_m);
    const angle = (g.heading_deg - this.up()) * Math.PI / 180;
    ctx.save();
    ctx.translate(p.x, p.y);
    ctx.rotate(angle);
    ctx.fillStyle = this.flight.on_ground ? "#ff6b4a" : "#ffffff";
    ctx.strokeStyle = "#111";
    ctx.lineWidth = 1;
    ctx.beginPath();  // fuselage, wings, tail from above, nose up
    ctx.moveTo(0, -10); ctx.lineTo(2, -4); ctx.lineTo(17, -2); ctx.lineTo(17, 1); ctx.lineTo(2, 1);
    ctx.lineTo(1, 9); ctx.lineTo(5, 10); ctx.lineTo(5, 12); ctx.lineTo(-5, 12); ctx.lineTo(-5, 10);
    ctx.lineTo(-1, 9); ctx.lineTo(-2, 1); ctx.lineTo(-17, 1); ctx.lineTo(-17, -2); ctx.lineTo(-2, -4);
    ctx.closePath();
    ctx.fill();
    ctx.stroke();
    ctx.restore();
    this.drawn.glider = { x: p.x, y: p.y, east_m: g.east_m, north_m: g.north_m, heading_deg: g.heading_deg,
                          track_deg: g.track_deg, screen_deg: ((g.heading_deg - this.up()) % 360 + 360) % 360 };
    this.drawn.trailPoints = this.trail.length;
  }

  drawWind(w) {
    const wind = this.moving.wind, ctx = this.context;
    const x = w - 44, y = 44;
    ctx.fillStyle = "rgba(0, 0, 0, 0.35)";
    ctx.beginPath();
    ctx.arc(x, y, 30, 0, 2 * Math.PI);
    ctx.fill();
    if (wind.speed_kmh > 0) {
      // The arrow flies with the wind: from where it comes, downwind.
      const angle = (wind.from_deg + 180 - this.up()) * Math.PI / 180;
      ctx.save();
      ctx.translate(x, y);
      ctx.rotate(angle);
      ctx.strokeStyle = ctx.fillStyle = "#9fd3ff";
      ctx.lineWidth = 3;
      ctx.beginPath(); ctx.moveTo(0, 18); ctx.lineTo(0, -10); ctx.stroke();
      ctx.beginPath(); ctx.moveTo(0, -20); ctx.lineTo(7, -8); ctx.lineTo(-7, -8); ctx.closePath(); ctx.fill();
      ctx.restore();
    }
    this.label("wind " + wind.speed_kmh.toFixed(0) + " km/h", x, y + 44, "center", "#9fd3ff");
    this.label("from " + wind.from_deg.toFixed(0) + "\u00B0", x, y + 58, "center", "#9fd3ff");
  }

  drawScale(h) {
    const ctx = this.context;
    const length = NICE_LENGTHS_M.filter((m) => m * this.scale <= 120).pop() || NICE_LENGTHS_M[0];
    const px = length * this.scale, x = 12, y = h - 16;
    ctx.strokeStyle = "#fff";
    ctx.lineWidth = 2;
    ctx.beginPath();
    ctx.moveTo(x, y - 5); ctx.lineTo(x, y); ctx.lineTo(x + px, y); ctx.lineTo(x + px, y - 5);
    ctx.stroke();
    this.label(length >= 1000 ? length / 1000 + " km" : length + " m", x + px / 2, y - 6, "center", "#fff");
    this.drawn.scale = { metres: length, pixels: px };
  }

  drawNorth(w) {
    if (!this.trackUp) return;
    const ctx = this.context, x = w - 44, y = 130, angle = -this.up() * Math.PI / 180;
    ctx.save();
    ctx.translate(x, y);
    ctx.rotate(angle);
    ctx.fillStyle = "#fff";
    ctx.beginPath(); ctx.moveTo(0, -12); ctx.lineTo(5, 4); ctx.lineTo(-5, 4); ctx.closePath(); ctx.fill();
    ctx.restore();
    this.label("N", x, y + 18, "center", "#fff");
  }

  label(text, x, y, align, colour) {
    const ctx = this.context;
    ctx.font = "12px system-ui, sans-serif";
    ctx.textAlign = align;
    ctx.lineWidth = 3;
    ctx.strokeStyle = "rgba(0, 0, 0, 0.6)";
    ctx.strokeText(text, x, y);
    ctx.fillStyle = colour;
    ctx.fillText(text, x, y);
  }
}
