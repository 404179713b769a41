// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The page that holds the window, in a file of its own, as the site's security policy wants.
// The page's state, as the player sees it, is on the root element for anyone who looks:
// loading, playing, closed, failed or unsupported.
// The page reads this file in its head, so that the layout below is chosen before the page is
// first laid out; what it holds is taken once it has been read whole.
const page = {};
// The window is the size the layout was drawn at: 696 x 519 at 216, 110 of the page, so the page
// needs 912 x 629. On a touch screen smaller than that either way it is held (a phone, a small
// tablet, a split screen) the page is the window alone, which the program then puts at its
// corner, and the browser lays it out as wide as makes the window fill the screen's width or its
// height, whichever binds: zoomed, frame, window and taps alike. Turning the screen fits it
// again. A desktop browser's window smaller than the page scrolls, as pages do: the toolkit's
// own scaling would draw the window smaller, but its clicks would land where the window was
// unscaled.
{
  const needed = { width: 912, height: 629 }, outer = { width: 696, height: 519 };
  if (matchMedia("(pointer: coarse)").matches &&
      (Math.min(screen.width, screen.height) < needed.width || innerWidth < needed.width ||
       innerHeight < needed.height)) {
    document.documentElement.classList.add("fitted");
    const viewport = document.getElementById("viewport");
    // The screen's size in the page's pixels unzoomed, whatever the zoom now.
    const fit = () => {
      const shown = window.visualViewport || { width: innerWidth, height: innerHeight, scale: 1 };
      const width = shown.width * shown.scale, height = shown.height * shown.scale;
      const content = "width=" + Math.ceil(Math.max(outer.width, outer.height * width / height));
      if (viewport.content !== content)
        viewport.content = content;
    };
    fit();
    (window.visualViewport || window).addEventListener("resize", fit);
  }
}
// A finger's long press calls up no menu beside the window either; on it, the toolkit refuses it.
document.addEventListener("contextmenu", event => {
  if (event.pointerType === "touch" || event.pointerType === "pen")
    event.preventDefault();
});

function show(state, text, buttonText, action) {
  document.documentElement.dataset.state = state;
  page.screen.hidden = state !== "playing" && state !== "loading";
  page.message.hidden = !text;
  page.text.textContent = text || "";
  page.button.hidden = !buttonText;
  page.button.textContent = buttonText || "";
  page.button.onclick = action || null;
  if (buttonText)
    page.button.focus();
}

// Why the program could not start or went on no longer, as the player and whoever runs the site
// are told it: a script or the program refused by the server's security policy, not enough
// memory, the program stopped by an error of its own, or else a file that did not arrive.
const refused = [];
document.addEventListener("securitypolicyviolation", event => {
  if (event.effectiveDirective.startsWith("script-src"))
    refused.push(event.effectiveDirective + " " + (event.blockedURI || "inline"));
});

const CAUSES = {
  policy: "Il server del sito non permette a Quadrato magico di avviarsi: la sua politica di sicurezza " +
          "(Content-Security-Policy) blocca i suoi script. Chi gestisce il sito lo trova spiegato in LEGGIMI.txt.",
  memory: "Non c'è abbastanza memoria per avviare Quadrato magico: chiudi altre schede o app e riprova.",
  crash: "Quadrato magico si è fermato per un errore. Ricarica la pagina per giocare di nuovo.",
  network: "Non è stato possibile scaricare Quadrato magico. Controlla la connessione e riprova.",
};

function causeOf(error, crashed) {
  const text = String(error && (error.message || error));
  if (refused.length)
    return "policy";
  if (error instanceof RangeError || /out of memory|memory access out of bounds|Cannot allocate/i.test(text))
    return "memory";
  // The runtime stops too where the program's file did not arrive, and says so.
  if (/fetch|HTTP status|did not load|NetworkError/i.test(text))
    return "network";
  return crashed ? "crash" : "network";
}

function failed(error, crashed) {
  console.error(error, ...refused);
  // The first cause told stands: a program that stops also fails the promise it was started by.
  if (document.documentElement.dataset.state === "failed")
    return;
  show("failed", CAUSES[causeOf(error, crashed)], "Riprova", () => location.reload());
}

// Qt styles its windows with a <style> element that it puts in the shadow root it draws in,
// which the site's security policy refuses, as it refuses every style written into the page:
// the same rules go to that root as a stylesheet made in script, which the policy allows.
const attachShadow = Element.prototype.attachShadow;
Element.prototype.attachShadow = function (init) {
  const root = attachShadow.call(this, init);
  const appendChild = root.appendChild;
  root.appendChild = function (node) {
    if (!(node instanceof HTMLStyleElement))
      return appendChild.call(this, node);
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(node.textContent);
    root.adoptedStyleSheets = [...root.adoptedStyleSheets, sheet];
    return node;
  };
  return root;
};

// A click on a window that the box blocks leaves the keyboard with the box, as on the desktop:
// the toolkit lets such a click through to the window's bare element, and the browser would take
// the focus from the box for it.
function blockClicksUnderBox() {
  page.screen.addEventListener("mousedown", event => {
    if (event.composedPath().some(element => element.classList && element.classList.contains("blocked")))
      event.preventDefault();
  }, true);
}

function start() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    show("unsupported", "Questo browser non esegue WebAssembly, che serve a Quadrato magico: " +
         "aprilo con un browser recente, come Chrome, Edge, Firefox o Safari.");
    return;
  }
  if (typeof window.qtLoad !== "function" || typeof window.Quadrato_entry !== "function") {
    failed("the program's scripts did not load");
    return;
  }
  qtLoad({
    // The program's name, from which it takes its title: a page has no file to name it by.
    thisProgram: "./Quadrato",
    qt: {
      entryFunction: window.Quadrato_entry,
      containerElements: [page.screen],
      onLoaded: () => show("playing"),
      onExit: end => {
        if (end.crashed || end.code)
          failed(end.text || "the program ended with status " + end.code, true);
        else
          show("closed", "La partita è chiusa.", "Nuova partita", () => location.reload());
      },
    },
  }).then(keepForOffline, error => failed(error));
}

// The worker that keeps the site for playing offline is asked for once the window has been
// drawn, so that its copy of the site does not compete with the first load. The page, kept by
// the worker itself, asks the server for the worker past every cache on each visit: a build
// deployed since installs its own worker, registered under the digest of its bytes, and shows
// on the next visit; a site the server no longer holds is forgotten, worker and cache.
function keepForOffline() {
  if (!("serviceWorker" in navigator)) {
    console.warn("offline play unavailable: the page is not served over HTTPS");
    return;
  }
  requestAnimationFrame(() => requestAnimationFrame(() => checkForUpdate().catch(cause =>
    console.warn("no new version looked for:", cause))));
}

async function checkForUpdate() {
  const worker = await fetch("sw.js", { cache: "no-store" });
  if (worker.status === 404 || worker.status === 410)
    return forget();
  if (!worker.ok)
    throw new Error("sw.js: " + worker.status);
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await worker.arrayBuffer()));
  const version = Array.from(digest.slice(0, 8), byte => byte.toString(16).padStart(2, "0")).join("");
  await navigator.serviceWorker.register("sw.js?v=" + version);
}

async function forget() {
  const registration = await navigator.serviceWorker.getRegistration();
  const scope = " " + (registration ? registration.scope : new URL("./", location.href).href);
  if (registration)
    await registration.unregister();
  for (const name of await caches.keys())
    if (name.endsWith(scope))
      await caches.delete(name);
}

// Qt's loader and the program's script, asked for at once, as the page is read, and run in this
// order; the page starts once both are there and the page is whole.
function load(file) {
  return new Promise((loaded, refused) => {
    const script = document.createElement("script");
    script.src = file;
    script.async = false;
    script.onload = loaded;
    script.onerror = () => refused(file + " did not load");
    document.head.append(script);
  });
}
const scripts = Promise.all(["qtloader.js", "Quadrato.js"].map(load));
const whole = new Promise(read => document.addEventListener("DOMContentLoaded", read));
whole.then(() => {
  page.screen = document.getElementById("screen");
  page.message = document.getElementById("message");
  page.text = document.getElementById("message-text");
  page.button = document.getElementById("message-button");
  blockClicksUnderBox();
  scripts.then(start, failed);
});
