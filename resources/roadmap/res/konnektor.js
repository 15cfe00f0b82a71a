// Connects the host page to the program's web channel, puts each template into the page, fills
// it from the published model objects and keeps it up to date.

var prj;
var controller;
var objects;
var g_mpIdx = -1;
var g_sanKompIdx = -1;
var g_Seitenzahl = 0;
var rendermode = "print";
var preview = false;
var withanimation = false;

var FARBKLASSEN = (function () {
    var l = [];
    for (var i = 1; i <= 9; ++i)
        l.push("farbe" + i, "bg_farbe" + i, "bc_farbe" + i);
    return l;
})();

// Start-up: once per page load, even when the script is included twice.
if (!window.konnektorGestartet) {
    window.konnektorGestartet = true;
    window.addEventListener("load", function () {
        var q = new URLSearchParams(window.location.search);
        preview = q.get("preview") === "1";
        withanimation = q.get("withanimation") === "1";
        rendermode = q.get("screenmode") === "1" ? "screen" : "print";
        if (typeof qt === "undefined" || !qt.webChannelTransport || typeof QWebChannel === "undefined") {
            console.log("web channel error: no transport");
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            objects = channel.objects;
            prj = objects.prj;
            controller = objects.controller;
            var n = mpCount();
            if (n > 0)
                objects.letztesMP = objects["prj_massnahmenpakete_" + (n - 1)];
            if (withanimation)
                document.body.classList.add("with-animation");
            // the faces are loaded before the first report, so that no page prints without text
            var faces = ["SourceSansPro300", "SourceSansPro500", "SourceSansPro600", "SourceSansPro700"];
            var done = function () { controller.jsIsFinished(); };
            if (document.fonts && document.fonts.load)
                Promise.all(faces.map(function (f) { return document.fonts.load("10pt " + f); })).then(done, done);
            else
                done();
        });
    });
}

// ---- filling a page ----

function setHTMLContent(content, a3Seite, seitenzahl, mpIdx, sanKompIdx) {
    g_mpIdx = mpIdx;
    g_sanKompIdx = sanKompIdx;
    g_Seitenzahl = seitenzahl;
    var body = document.body;
    body.innerHTML = content;
    body.classList.add(rendermode);
    var logo = document.getElementById("sfplogo");
    if (logo) {
        var o = document.createElement("object");
        o.type = "image/svg+xml";
        o.width = 196;
        o.height = 80;
        geladen(o, "load", "error");
        o.data = "qrc:///res/logo_sanierungsfahrplan.svg?" + rendermode;
        logo.appendChild(o);
    }
    if (preview)
        addWatermark();
    var scripts = body.querySelectorAll("script");
    for (var i = 0; i < scripts.length; ++i) {
        var old = scripts[i];
        var s = document.createElement("script");
        for (var a = 0; a < old.attributes.length; ++a)
            s.setAttribute(old.attributes[a].name, old.attributes[a].value);
        s.text = old.text;
        old.parentNode.replaceChild(s, old);
    }
    body.classList.remove("a3", "a4");
    body.classList.add(a3Seite ? "a3" : "a4");
    var anim = withanimation;
    withanimation = false;
    try {
        if (typeof setValues === "function")
            setValues();
    } catch (e) {
        console.log("setValues: " + e); // what was filled stays
    } finally {
        withanimation = anim;
    }
    // the page is finished when its pictures are there: only then are the cut texts marked
    var fuellung = ++g_fuellung;
    bilderDerSeite().then(function () {
        if (fuellung !== g_fuellung)
            return; // a later fill reports for itself
        markiereSchnitte();
        controller.jsIsFinished();
    });
}

// ---- waiting for the pictures of a page ----

var g_fuellung = 0;
var g_ladende = [];
var BILDER_FRIST_MS = 5000;

function bildQuelle(url) {
    var u = String(url);
    return u.lastIndexOf("data:", 0) === 0 ? u.substring(0, 30) + "..." : u;
}

// A promise that settles on the first of the events; a failure is logged.
function geladen(el, ok, fehler) {
    var p = new Promise(function (resolve) {
        el.addEventListener(ok, function () { resolve(); }, { once: true });
        el.addEventListener(fehler, function () {
            console.log("Bild nicht geladen: " + bildQuelle(el.data || el.src));
            resolve();
        }, { once: true });
    });
    g_ladende.push(p);
}

function bildGeladen(img) {
    if (!img.getAttribute("src"))
        return Promise.resolve(); // nothing to show yet
    var log = function () { console.log("Bild nicht geladen: " + bildQuelle(img.src)); };
    // decode() would wait for a frame, which a page printed without a view never draws
    if (img.complete) {
        if (!img.naturalWidth)
            log();
        return Promise.resolve();
    }
    return new Promise(function (resolve) {
        img.addEventListener("load", function () { resolve(); }, { once: true });
        img.addEventListener("error", function () { log(); resolve(); }, { once: true });
    });
}

// Background and bullet pictures of the page, loaded once more so that they are in the cache.
function urlsIn(wert) {
    var out = [];
    var re = /url\(\s*["']?([^"')]+)["']?\s*\)/g;
    var m;
    while ((m = re.exec(String(wert || ""))) !== null)
        out.push(m[1]);
    return out;
}

function bilderDerSeite() {
    var warten = g_ladende;
    g_ladende = [];
    var imgs = document.body.getElementsByTagName("img");
    for (var i = 0; i < imgs.length; ++i)
        warten.push(bildGeladen(imgs[i]));
    var gesehen = {};
    var alle = document.body.getElementsByTagName("*");
    for (var k = 0; k < alle.length; ++k) {
        var cs = getComputedStyle(alle[k]);
        var urls = urlsIn(cs.backgroundImage).concat(urlsIn(cs.listStyleImage));
        for (var u = 0; u < urls.length; ++u) {
            if (gesehen[urls[u]])
                continue;
            gesehen[urls[u]] = true;
            var b = new Image();
            b.src = urls[u];
            warten.push(bildGeladen(b));
        }
    }
    var frist = new Promise(function (resolve) {
        setTimeout(function () {
            resolve(false);
        }, BILDER_FRIST_MS);
    });
    return Promise.race([Promise.all(warten).then(function () { return true; }), frist]).then(function (alleDa) {
        if (!alleDa)
            console.log("Bilder nach " + BILDER_FRIST_MS / 1000 + " s noch nicht geladen");
    });
}

// ---- cut texts ----
// A box of fixed size hides what does not fit. Every text it cuts ends in an ellipsis, on a line
// that is shown whole: never a word cut without a mark, never half a line. The cut part stays in
// the element, hidden, so that the element still holds its whole value.

function schneidet(el) {
    if (el === document.body || el === document.documentElement)
        return false;
    var cs = getComputedStyle(el);
    return cs.overflowX !== "visible" || cs.overflowY !== "visible";
}

function sichtbarerBereich(el) {
    var r = el.getBoundingClientRect();
    var cs = getComputedStyle(el);
    return { left: r.left + parseFloat(cs.borderLeftWidth), top: r.top + parseFloat(cs.borderTopWidth),
             right: r.right - parseFloat(cs.borderRightWidth), bottom: r.bottom - parseFloat(cs.borderBottomWidth) };
}

function schnittflaeche(a, b) {
    return { left: Math.max(a.left, b.left), top: Math.max(a.top, b.top), right: Math.min(a.right, b.right),
             bottom: Math.min(a.bottom, b.bottom) };
}

function zeilenVon(node) {
    var range = document.createRange();
    if (node.nodeType === Node.TEXT_NODE)
        range.selectNodeContents(node);
    else
        range.selectNode(node);
    var out = [];
    var rects = range.getClientRects();
    for (var i = 0; i < rects.length; ++i)
        if (rects[i].width > 0 || rects[i].height > 0)
            out.push(rects[i]);
    return out;
}

// Where the lines of a node lie against the area: "innen", "teils" or "aussen". A glyph may reach
// a little into the line spacing.
function lage(node, bereich, spiel) {
    var zeilen = zeilenVon(node);
    var innen = 0, aussen = 0;
    for (var i = 0; i < zeilen.length; ++i) {
        var r = zeilen[i];
        if (r.left >= bereich.left - 1 && r.right <= bereich.right + 1 && r.top >= bereich.top - spiel
            && r.bottom <= bereich.bottom + spiel)
            ++innen;
        else if (r.right <= bereich.left || r.left >= bereich.right || r.bottom <= bereich.top + spiel
                 || r.top >= bereich.bottom - spiel)
            ++aussen;
    }
    if (zeilen.length === 0 || innen === zeilen.length)
        return "innen";
    return aussen === zeilen.length ? "aussen" : "teils";
}

// Cuts the text node behind its longest start that fits with the ellipsis (the whole text when
// ganz is true); false when not even the ellipsis fits.
function kuerzeMitEllipse(node, bereich, spiel, ganz) {
    var text = node.data;
    var marke = document.createElement("span");
    marke.className = "schnitt-ellipse";
    var rest = document.createElement("span");
    rest.className = "schnitt-rest";
    var restText = document.createTextNode("");
    rest.appendChild(restText);
    node.parentNode.insertBefore(rest, node.nextSibling);
    node.parentNode.insertBefore(marke, rest);
    var setze = function (k) {
        var kopf = text.substring(0, k).replace(/[\s,;:.\-\u2013]+$/, "");
        node.data = kopf;
        restText.data = text.substring(kopf.length);
    };
    var passt = function (k) {
        setze(k);
        return lage(node, bereich, spiel) === "innen" && lage(marke, bereich, spiel) === "innen";
    };
    if (!passt(0)) {
        setze(text.length);
        marke.parentNode.removeChild(marke);
        rest.parentNode.removeChild(rest);
        node.data = text;
        return false;
    }
    var lo = 0, hi = ganz ? text.length : text.length - 1;
    while (lo < hi) {
        var mid = (lo + hi + 1) >> 1;
        if (passt(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    var k = lo;
    // a text of several lines ends at a whole word when one is close
    if (k < text.length && zeilenVon(node).length > 1) {
        var wort = text.substring(0, k).search(/\s\S*$/);
        if (wort > 0 && k - wort <= 15)
            k = wort;
    }
    setze(k);
    return true;
}

// Undoes the marks of an earlier pass: the texts are whole again.
function hebeSchnitteAuf() {
    var marken = document.body.querySelectorAll(".schnitt-ellipse");
    for (var i = 0; i < marken.length; ++i) {
        var m = marken[i];
        var rest = m.nextSibling;
        var eltern = m.parentNode;
        if (rest && rest.classList && rest.classList.contains("schnitt-rest")) {
            while (rest.firstChild)
                eltern.insertBefore(rest.firstChild, rest);
            eltern.removeChild(rest);
        }
        eltern.removeChild(m);
        eltern.normalize();
    }
}

function markiereSchnitte() {
    hebeSchnitteAuf();
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
    var knoten = [];
    for (var n = walker.nextNode(); n; n = walker.nextNode())
        if (/\S/.test(n.data))
            knoten.push(n);
    var bereiche = new Map();     // element -> its visible area when it clips, else null
    var letzterInnen = new Map(); // innermost clipping element -> its last whole text
    var geschnitten = new Set();  // innermost clipping elements that carry their ellipsis
    for (var i = 0; i < knoten.length; ++i) {
        var t = knoten[i];
        var el = t.parentElement;
        if (!el || el.closest("script, style, .vorschau"))
            continue;
        var bereich = null;
        var innerstes = null;
        for (var a = el; a && a !== document.body; a = a.parentElement) {
            if (!bereiche.has(a))
                bereiche.set(a, schneidet(a) ? sichtbarerBereich(a) : null);
            var b = bereiche.get(a);
            if (!b)
                continue;
            if (!innerstes)
                innerstes = a;
            bereich = bereich ? schnittflaeche(bereich, b) : b;
        }
        if (!bereich)
            continue;
        var spiel = 1 + 0.1 * parseFloat(getComputedStyle(el).fontSize);
        var wo = lage(t, bereich, spiel);
        if (wo === "innen") {
            letzterInnen.set(innerstes, t);
            continue;
        }
        if (geschnitten.has(innerstes))
            continue; // behind the mark
        geschnitten.add(innerstes);
        if (wo === "teils" && kuerzeMitEllipse(t, bereich, spiel, false))
            continue;
        // nothing of this text is shown: the last whole text before it carries the mark
        var vorher = letzterInnen.get(innerstes);
        if (vorher)
            kuerzeMitEllipse(vorher, bereich, spiel, true);
    }
}

var g_schnittGeplant = false;

// After a change in the preview the cut texts are marked anew, once for all changes of a moment.
function planeSchnitte() {
    if (g_schnittGeplant)
        return;
    g_schnittGeplant = true;
    setTimeout(function () {
        g_schnittGeplant = false;
        markiereSchnitte();
    }, 0);
}

function addWatermark() {
    var seite = document.getElementsByClassName("seite")[0];
    if (!seite)
        return;
    var w = document.body.clientWidth;
    var h = document.body.clientHeight;
    var d = document.createElement("div");
    d.className = "vorschau";
    d.textContent = "- Vorschau -";
    d.style.position = "absolute";
    d.style.left = "0";
    d.style.top = "0";
    d.style.width = w + "px";
    d.style.lineHeight = h + "px";
    d.style.textAlign = "center";
    d.style.color = "black";
    d.style.opacity = "0.3";
    d.style.fontSize = (Math.sqrt(w * w + h * h) / 10) + "px";
    d.style.transform = "rotate(" + (-Math.atan2(h, w)) + "rad)";
    d.style.zIndex = "1000";
    d.style.pointerEvents = "none";
    seite.appendChild(d);
    var grau = document.getElementsByClassName("vorschaugrau")[0];
    if (grau)
        grau.style.backgroundColor = "#eeeeee";
}

// ---- paths and values ----

function walkPath(path) {
    var parts = String(path).split(".");
    var v = window[parts[0]];
    // the browser names elements by their id on window: those are no model objects
    if (typeof Node !== "undefined" && v instanceof Node)
        v = undefined;
    for (var i = 1; i < parts.length; ++i) {
        if (v === undefined || v === null)
            return undefined;
        v = v[parts[i]];
    }
    return v;
}

function getValue(path) {
    var v;
    try { v = walkPath(path); } catch (e) { v = undefined; }
    if (v === undefined || v === null) {
        try { v = walkPath("objects." + path); } catch (e) { v = undefined; }
    }
    return v === null ? undefined : v;
}

// The object owning the last property of a path, and the property name.
function pathOwner(path) {
    var p = String(path);
    var dot = p.lastIndexOf(".");
    if (dot < 0)
        return { owner: objects, name: p };
    return { owner: getValue(p.substring(0, dot)), name: p.substring(dot + 1) };
}

function connectToSignal(path, handler) {
    var o = pathOwner(path);
    if (!o.owner)
        return;
    var sig = o.owner[o.name + "Changed"];
    if (sig && typeof sig.connect === "function")
        sig.connect(handler);
}

function decimalsOf(el) {
    for (var i = 0; i <= 3; ++i)
        if (el.classList && el.classList.contains("nk_" + i))
            return i;
    return -1;
}

function formatGerman(x, nk) {
    if (isNaN(x))
        return "NaN";
    var s = Number(x).toFixed(nk);
    var neg = s.charAt(0) === "-";
    if (neg)
        s = s.substring(1);
    var parts = s.split(".");
    var t = Trenner(parts[0]);
    if (parts.length > 1)
        t += "," + parts[1];
    if (neg && /[1-9]/.test(s))
        t = "-" + t;
    return t;
}

function displayText(el, v, unit, replacement) {
    if (v === undefined || v === null)
        return "";
    if (replacement !== undefined && replacement !== null && v == 0)
        return String(replacement);
    var nk = decimalsOf(el);
    var t = nk >= 0 ? formatGerman(Number(v), nk) : String(v);
    if (unit)
        t += " " + unit;
    return t;
}

function flash(el, cls) {
    if (!withanimation)
        return;
    el.classList.remove(cls);
    setTimeout(function () { el.classList.add(cls); }, 10);
}

function realSetValue(el, path, unit, replacement, raw, update) {
    if (!el)
        return;
    var v = raw !== undefined && raw !== null ? raw : getValue(path);
    el.textContent = displayText(el, v, unit, replacement);
    flash(el, "run-animation");
    connectToSignal(path, function () {
        var nv = getValue(path);
        if (typeof update === "function")
            nv = update(nv);
        el.textContent = displayText(el, nv, unit, replacement);
        flash(el, "run-animation");
        planeSchnitte();
    });
}

function setValue(path, unit, replacement, raw, update) {
    if (typeof unit === "function") {
        update = unit;
        unit = undefined;
    }
    var el = document.getElementById(path);
    if (el) {
        realSetValue(el, path, unit, replacement, raw, update);
        return;
    }
    var els = document.getElementsByName(path);
    for (var i = 0; i < els.length; ++i)
        realSetValue(els[i], path, unit, replacement, raw);
}

function setValueByName(path, unit, replacement, raw) {
    var els = document.getElementsByName(path);
    for (var i = 0; i < els.length; ++i)
        realSetValue(els[i], path, unit, replacement, raw);
}

function setValue2(id, path) {
    realSetValue(document.getElementById(id), path);
}

function setValueByDataName(dataName, value) {
    var els = document.querySelectorAll("[data-name=\"" + CSS.escape(String(dataName)) + "\"]");
    for (var i = 0; i < els.length; ++i)
        els[i].textContent = value === undefined || value === null ? "" : String(value);
}

function fillList(el, text, oneLineBreak) {
    while (el.firstChild)
        el.removeChild(el.firstChild);
    var t = (text === undefined || text === null ? "" : String(text)).replace(/\r\n?/g, "\n").trim();
    if (t === "")
        return;
    var items = oneLineBreak ? t.split("\n") : t.split(/\n[ \t]*\n/);
    for (var i = 0; i < items.length; ++i) {
        var li = document.createElement("li");
        var lines = items[i].split("\n");
        for (var k = 0; k < lines.length; ++k) {
            if (k > 0)
                li.appendChild(document.createElement("br"));
            li.appendChild(document.createTextNode(lines[k]));
        }
        el.appendChild(li);
    }
}

function setValueToUl(path, oneLineBreak) {
    var el = document.getElementById(path);
    if (!el)
        return;
    fillList(el, getValue(path), oneLineBreak);
    flash(el, "run-animation");
    connectToSignal(path, function () {
        fillList(el, getValue(path), oneLineBreak);
        flash(el, "run-animation");
        planeSchnitte();
    });
}

// ---- pictures ----

function showPicture(el, path) {
    var img = getValue(path);
    var s = img ? img.streamRectedWC : undefined;
    if (s)
        el.src = "data:image/jpeg;base64," + s;
    flash(el, "run-animation-image");
}

function setImage(id, path) {
    if (path === undefined)
        path = id;
    var el = document.getElementById(id);
    if (!el)
        return;
    showPicture(el, path);
    var again = function () { showPicture(el, path); };
    connectToSignal(path, again);
    connectToSignal(path + ".visibleArea", again);
    connectToSignal(path + ".streamRectedWC", again);
}

function setImageBckgrd(id, url) {
    var el = document.getElementById(id);
    if (el)
        el.style.backgroundImage = "url(\"" + String(url).replace(/["\\]/g, "") + "\")";
}

// ---- colours ----

function setClassByName(name, cls) {
    var els = document.getElementsByName(name);
    for (var i = 0; i < els.length; ++i) {
        for (var k = 0; k < FARBKLASSEN.length; ++k)
            els[i].classList.remove(FARBKLASSEN[k]);
        if (cls)
            els[i].classList.add(cls);
    }
}

function setElementColour(el, cls) {
    for (var k = 0; k < FARBKLASSEN.length; ++k)
        el.classList.remove(FARBKLASSEN[k]);
    if (cls)
        el.classList.add("bg_" + cls);
}

// Threshold tables: [limit, colour]; "le" compares with <=, "lt" with <.
var U_STUFEN = {
    WAND: [[0.150001, 1], [0.200001, 2], [0.240001, 3], [0.350001, 4], [0.500001, 5], [0.800001, 8]],
    DACH: [[0.120001, 1], [0.140001, 2], [0.240001, 3], [0.300001, 4], [0.500001, 5], [0.800001, 8]],
    BODEN: [[0.200001, 1], [0.250001, 2], [0.300001, 3], [0.400001, 4], [0.500001, 5], [0.800001, 8]],
    FENSTER: [[0.950001, 2], [1.300001, 3], [1.700001, 4], [2.100001, 5], [2.700001, 8]]
};
var ERZEUGER_STUFEN = [[0.40001, 1], [0.70001, 2], [1.00001, 3], [1.10001, 4], [1.20001, 5], [1.30001, 6],
                       [1.50001, 7], [1.60001, 8]];
var VERTEIL_STUFEN = [[1.10001, 1], [1.20001, 2], [1.30001, 3], [1.40001, 4], [1.50001, 5], [1.60001, 7],
                      [1.70001, 8]];
var LUEFTUNG_FARBEN = { LEK_SENS_PH: 1, LEK_SENS_EFF_WRG: 2, LEK_EFF_WRG: 3, LEK_WRG: 4, LEK_BED_ABL: 5,
                        LEK_ZEIT_ABL: 7, LEK_UNG_ABL: 8, LEK_FREI: 9 };
var PRIMAER_STUFEN = [[30, 1], [60, 2], [90, 3], [130, 4], [180, 5], [230, 6]];
var KLASSE_FARBE = { 1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 8, 7: 9 };

function stufe(v, table, lessThan, above) {
    var x = Number(v);
    for (var i = 0; i < table.length; ++i)
        if (lessThan ? x < table[i][0] : x <= table[i][0])
            return table[i][1];
    return above;
}

function farbeU(kind, u, glas, g) {
    if (kind === "FENSTER") {
        var r = (Number(glas) !== 0 && Number(g) !== 0) ? Number(glas) / Number(g) : 10;
        if (Number(u) <= 0.800001 && r <= 1.600001)
            return "farbe1";
    }
    return "farbe" + stufe(u, U_STUFEN[kind], false, 9);
}

function farbeErzeuger(v) { return "farbe" + stufe(v, ERZEUGER_STUFEN, true, 9); }
function farbeVerteilung(v) { return "farbe" + stufe(v, VERTEIL_STUFEN, false, 9); }
function farbeLueftung(key) {
    var n = LUEFTUNG_FARBEN[key];
    return n ? "farbe" + n : "";
}

function colourById(path, colourOf) {
    var el = document.getElementById(path);
    if (!el)
        return;
    var apply = function () { setElementColour(el, colourOf(getValue(path))); };
    apply();
    connectToSignal(path, apply);
}

function setBgByKlasse(kind) {
    var base = "prj.kennwerte_sfp.huelle.";
    var names = { WAND: "U_wand_m", DACH: "U_dach_m", FENSTER: "U_fenster_m", BODEN: "U_boden_m" };
    if (!names[kind])
        return;
    var glas = getValue(base + "U_glas_m");
    var g = getValue(base + "gwert_m");
    colourById(base + names[kind], function (u) { return farbeU(kind, u, glas, g); });
}

function setAnlKlasseByValue(path) { colourById(path, farbeErzeuger); }
function setVerteilKlasseByValue(path) { colourById(path, farbeVerteilung); }
function setKlasse(path) { colourById(path, farbeLueftung); }

function getKlasseByPrimaer(v) { return stufe(v, PRIMAER_STUFEN, false, 7); }
function getFarbeByKlasse(k) {
    var n = KLASSE_FARBE[k];
    return n ? "farbe" + n : "";
}
function getFarbeByPrimaer(v) { return getFarbeByKlasse(getKlasseByPrimaer(v)); }

function getFarbeSankomp(kind, mp) {
    var kw = mp && mp.kennwerte_sfp ? mp.kennwerte_sfp : (prj ? prj.kennwerte_sfp : undefined);
    if (!kw)
        return "";
    var h = kw.huelle || {};
    var a = kw.anlagen_technik || {};
    switch (kind) {
    case "SK_WAND": return farbeU("WAND", h.U_wand_m);
    case "SK_DACH": return farbeU("DACH", h.U_dach_m);
    case "SK_FENSTER": return farbeU("FENSTER", h.U_fenster_m, h.U_glas_m, h.gwert_m);
    case "SK_BODEN": return farbeU("BODEN", h.U_boden_m);
    case "SK_HEIZUNG": return farbeErzeuger(a.heizung_erzeugereffizienz);
    case "SK_WARMWASSER": return farbeErzeuger(a.tww_erzeugereffizienz);
    case "SK_VERTEILUNG": return farbeVerteilung(a.verteil_effizienz);
    case "SK_LUEFTUNG": return farbeLueftung(a.luft_eff_klasseWC);
    }
    return "";
}

function setVisibility(id, condition) {
    var el = document.getElementById(id);
    if (el && condition)
        el.classList.add("massn_box_luft_wbr_true");
}

// ---- key texts ----

var SANKOMP_ARTEN = {
    SK_WAND: ["Wand", "komponente_wand.svg"],
    SK_DACH: ["Dach", "komponente_dach.svg"],
    SK_FENSTER: ["Fenster", "komponente_fenster.svg"],
    SK_BODEN: ["Boden", "komponente_boden.svg"],
    SK_HEIZUNG: ["Heizung", "komponente_heizung.svg"],
    SK_WARMWASSER: ["Warmwasser", "komponente_warmwasser.svg"],
    SK_VERTEILUNG: ["Verteilung", "komponente_verteilung.svg"],
    SK_LUEFTUNG: ["Lüftung", "komponente_lueftung.svg"]
};
var ENEV_VERFAHREN = { EV_DIN18599: "DIN 18599", EV_DIN4701: "DIN 4108-6, DIN 4701-10" };
var EFFIZIENZHAUS = { EH_55: "55", EH_70: "70", EH_85: "85", EH_100: "100", EH_115: "115", EH_160: "Denkmal" };
var MONATE = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
              "Oktober", "November", "Dezember"];

function TSanierungsKomponentenArt_toStringH(key) {
    return SANKOMP_ARTEN.hasOwnProperty(key) ? SANKOMP_ARTEN[key][0] : "UNBEKANNTE SANKOMP";
}
function getSanKompImgURL(key) {
    return SANKOMP_ARTEN.hasOwnProperty(key) ? "qrc:///res/" + SANKOMP_ARTEN[key][1] : "";
}
function TEnEVVerfahren_toStringH(key) {
    return ENEV_VERFAHREN.hasOwnProperty(key) ? ENEV_VERFAHREN[key] : "unbekannt";
}

function effizienzhausLabel(key, kfw) {
    if (!EFFIZIENZHAUS.hasOwnProperty(key))
        return "";
    return (kfw ? "KfW EH " : "KFW EH ") + EFFIZIENZHAUS[key];
}

function setEffizienzhaus(key, column) {
    var box = document.getElementsByClassName("mp" + column)[0];
    if (!box)
        return;
    var badge = box.getElementsByClassName("effizienzhaus")[0];
    if (!badge)
        return;
    var label = effizienzhausLabel(key, column === "monospezial");
    badge.style.visibility = label ? "visible" : "hidden";
    var t = badge.getElementsByClassName("effizienzhaus_text")[0] || badge;
    t.textContent = label;
}

function formatDate(d) {
    if (d === undefined || d === null || d === "")
        return "";
    var dt = d instanceof Date ? d : new Date(String(d).length === 10 ? String(d) + "T00:00:00" : d);
    if (isNaN(dt.getTime()))
        return "";
    return dt.getDate() + ". " + MONATE[dt.getMonth()] + " " + dt.getFullYear();
}

function Trenner(n) {
    var s = String(n);
    var neg = s.charAt(0) === "-";
    if (neg)
        s = s.substring(1);
    var out = "";
    while (s.length > 3) {
        out = "." + s.substring(s.length - 3) + out;
        s = s.substring(0, s.length - 3);
    }
    return (neg ? "-" : "") + s + out;
}

// ---- packages ----

function mpCount() {
    return prj && prj.massnahmenpakete ? Number(prj.massnahmenpakete.count) || 0 : 0;
}

function getMP(i) {
    return objects ? objects["prj_massnahmenpakete_" + i] : undefined;
}

function kompCount(mp) {
    return mp && mp.sanierungskomponenten ? Number(mp.sanierungskomponenten.count) || 0 : 0;
}

function getPreviousMP(idx) {
    if (idx >= 1 && idx <= 5)
        return getMP(idx - 1);
    return undefined;
}

function getKomp(i, j) {
    return objects ? objects["prj_massnahmenpakete_" + i + "_sanierungskomponenten_" + j] : undefined;
}

function lampe(cls) {
    var l = document.createElement("span");
    l.className = "lampe" + (cls ? " bg_" + cls : "");
    return l;
}

function ampel(kind, mp, idx) {
    var a = document.createElement("div");
    a.className = "ampel";
    a.appendChild(lampe(getFarbeSankomp(kind, getPreviousMP(idx))));
    var arrow = document.createElement("img");
    arrow.className = "arrow";
    arrow.src = "qrc:///res/arrow.svg";
    a.appendChild(arrow);
    a.appendChild(lampe(getFarbeSankomp(kind, mp)));
    return a;
}

function komponentenZeile(table, name, ausfuehrung, ampelEl) {
    var row = table.insertRow(-1);
    var c0 = row.insertCell(-1);
    var n = document.createElement("div");
    n.className = "komponentenname";
    n.textContent = name === undefined || name === null ? "" : String(name);
    c0.appendChild(n);
    var c1 = row.insertCell(-1);
    c1.textContent = ausfuehrung === undefined || ausfuehrung === null ? "" : String(ausfuehrung);
    row.insertCell(-1).appendChild(ampelEl);
}

function fillSanierungskomponenten(tableId, mp, idx) {
    var table = document.getElementById(tableId);
    if (!table || !mp)
        return;
    var rebuild = function () {
        while (table.rows.length > 1)
            table.deleteRow(table.rows.length - 1);
        for (var j = 0; j < kompCount(mp); ++j) {
            var k = getKomp(idx, j);
            if (!k)
                continue;
            komponentenZeile(table, k.name,
                getValue("prj_massnahmenpakete_" + idx + "_sanierungskomponenten_" + j + ".ausfuehrung.toString"),
                ampel(k.artWC, mp, idx));
        }
        if (mp.heizung_optimierung_verwenden) {
            komponentenZeile(table, "Heizungsoptimierung*",
                mp.heizung_optimierung_ausfuehrung ? mp.heizung_optimierung_ausfuehrung.toString : "",
                ampel("SK_VERTEILUNG", mp, idx));
        }
    };
    rebuild();
    if (mp.heizung_optimierung_verwendenChanged)
        mp.heizung_optimierung_verwendenChanged.connect(rebuild);
}

function komponentenNamen(mp, idx) {
    var names = [];
    for (var j = 0; j < kompCount(mp); ++j) {
        var k = getKomp(idx, j);
        if (k)
            names.push(k.name === undefined || k.name === null ? "" : String(k.name));
    }
    return names;
}

function setSanKompName(listName, mp, idx) {
    if (!mp)
        return;
    var lists = document.getElementsByName(listName);
    for (var i = 0; i < lists.length; ++i) {
        var names = komponentenNamen(mp, idx);
        if (mp.heizung_optimierung_verwenden)
            names.push("Heizungsoptimierung");
        for (var n = 0; n < names.length; ++n) {
            var li = document.createElement("li");
            li.className = "zweier";
            li.textContent = names[n];
            lists[i].appendChild(li);
        }
    }
}

function getSanKompName(mp, idx) {
    if (!mp)
        return "";
    return komponentenNamen(mp, idx).join(", ");
}

function setRegEnerStr(i) {
    var el = document.getElementsByName("prj.texte.regenerativ_energie_nutzung_" + i)[0];
    if (!el)
        return;
    var list = prj && prj.texte ? prj.texte.regenerativ_energie_nutzung : undefined;
    var n = list ? Number(list.count) || 0 : 0;
    var paar = objects["prj_texte_regenerativ_energie_nutzung_" + i];
    if (i >= n || !paar) {
        el.style.display = "none";
        return;
    }
    el.style.display = "block";
    var fetch = function () {
        paar.getregenerative_art_zusatz(function (t) {
            el.textContent = t === undefined || t === null ? "" : String(t);
        });
    };
    fetch();
    if (paar.regenerative_artChanged)
        paar.regenerative_artChanged.connect(fetch);
    if (paar.regenerative_zusatzChanged)
        paar.regenerative_zusatzChanged.connect(fetch);
}

function setMassnZahl(id) {
    var el = document.getElementById(id);
    if (!el)
        return;
    var texts = { 3: "2", 4: "2 und 3", 5: "2, 3 und 4" };
    var n = mpCount();
    el.textContent = texts[n] || "";
}

function setDetailfooterVis(id) {
    var el = document.getElementById(id);
    if (el)
        el.style.display = mpCount() < 3 ? "" : "none";
}

function setFoerderfussValue(mp) {
    var el = document.getElementById("foerderfuss");
    if (!el)
        return;
    var w = mp ? mp.wirtschaftlichkeit : undefined;
    var schreibe = function () {
        if (w && w.foerderungMoeglich && mp.foerderbetrag_text !== "ggf. möglich" && w.foerderbetrag_text !== "ggf. möglich")
            el.textContent = "Förderbetrag zum Zeitpunkt der Erstellung des Sanierungsfahrplans; Förderung für: "
                + (prj && prj.texte ? String(prj.texte.foerdertaetigkeit) : "");
        else
            el.textContent = "Aktuelle Fördermöglichkeiten bitte zum Zeitpunkt der Umsetzung prüfen.";
    };
    schreibe();
    // the footnote follows the subsidy's box, its text and the subsidised work as the field does
    var signale = [w && w.foerderungMoeglichChanged, w && w.foerderbetrag_textChanged,
                   prj && prj.texte && prj.texte.foerdertaetigkeitChanged];
    signale.forEach(function (sig) {
        if (sig && typeof sig.connect === "function")
            sig.connect(schreibe);
    });
}

// ---- cost diagram ----

function roundSignificant(x, digits) {
    if (!x)
        return 0;
    var e = Math.floor(Math.log10(Math.abs(x))) - digits + 1;
    var f = Math.pow(10, e);
    return Math.round(x / f) * f;
}

function graphAxisMaximum(totals) {
    var m = 0;
    for (var i = 0; i < totals.length && i < 3; ++i)
        m = Math.max(m, totals[i]);
    return roundSignificant(roundSignificant(m, 2) / 0.9, 2);
}

function setGraphValue(stackId, layerClass, path) {
    var stack = document.getElementById(stackId);
    if (!stack)
        return;
    var layer = stack.getElementsByClassName(layerClass)[0];
    if (!layer)
        return;
    var read = function () {
        var v = Number(getValue(path));
        layer.dataset.wert = isNaN(v) ? 0 : v;
    };
    read();
    if (!layer.dataset.verbunden) {
        layer.dataset.verbunden = "1";
        connectToSignal(path, function () { read(); drawGraph(); });
    }
}

function drawGraph() {
    var stacks = document.getElementsByClassName("stapel");
    var totals = [];
    for (var i = 0; i < stacks.length; ++i) {
        var sum = 0;
        var layers = stacks[i].getElementsByClassName("schicht");
        for (var k = 0; k < layers.length; ++k)
            sum += Number(layers[k].dataset.wert) || 0;
        totals.push(Math.round(sum));
    }
    var axis = graphAxisMaximum(totals);
    var scale = axis * 1.75 / 100;
    for (var s = 0; s < stacks.length; ++s) {
        var ls = stacks[s].getElementsByClassName("schicht");
        for (var j = 0; j < ls.length; ++j)
            ls[j].style.height = (scale ? (Number(ls[j].dataset.wert) || 0) / scale : 0) + "mm";
        var top = stacks[s].getElementsByClassName("Stapelspitzentext")[0];
        if (top)
            top.textContent = Trenner(totals[s]);
    }
    for (var a = 1; a <= 8; ++a) {
        var lab = document.getElementById("Kosten_" + a);
        if (lab)
            lab.textContent = Trenner(Math.round(axis * a / 8));
    }
}

// ---- key value tables ----

function delColumn(tableId, c) {
    var table = document.getElementById(tableId);
    if (!table)
        return;
    for (var r = 0; r < table.rows.length; ++r) {
        var cell = table.rows[r].cells[c];
        if (cell)
            cell.style.display = "none";
    }
    var col = document.getElementById(tableId + "-S" + c);
    if (col)
        col.style.display = "none";
    var lastVisible = -1;
    var head = table.rows[0];
    if (!head)
        return;
    for (var i = 0; i < head.cells.length; ++i)
        if (head.cells[i].style.display !== "none")
            lastVisible = i;
    if (lastVisible < 0)
        return;
    head.cells[lastVisible].style.borderTopRightRadius = "4mm";
    var last = table.rows[table.rows.length - 1];
    if (last.cells[lastVisible])
        last.cells[lastVisible].style.borderBottomRightRadius = "4mm";
}

function getMPVisibility(n, style) {
    return mpCount() > n ? style : "none";
}

// ---- page arithmetic of the guide ----

function getMPSeiten(n) {
    var c = 1 + kompCount(getMP(n)) + 1;
    return c % 2 ? c + 1 : c;
}

function getMPSeitenzahl(n) {
    var p = 4;
    var m = Math.min(n, mpCount());
    for (var i = 0; i < m; ++i)
        p += getMPSeiten(i);
    return p;
}

function getLastSanKompPageNumber() {
    var n = mpCount();
    if (n < 1)
        return 3;
    return getMPSeitenzahl(n - 1) + getMPSeiten(n - 1) - 1;
}

function setSeitenzahl() {
    var els = document.getElementsByName("controller.pageCount");
    var show = function (n) {
        for (var i = 0; i < els.length; ++i) {
            els[i].textContent = String(n);
            if (n % 2 === 0) {
                els[i].style.left = "15mm";
                els[i].style.right = "";
            } else {
                els[i].style.right = "15mm";
                els[i].style.left = "";
            }
        }
        var lr = document.getElementById("linksrechts");
        if (lr) {
            lr.classList.remove("odd", "even");
            lr.classList.add(n % 2 === 0 ? "even" : "odd");
        }
    };
    show(g_Seitenzahl);
    if (controller && controller.pageCountChanged)
        controller.pageCountChanged.connect(function (v) { show(v); });
}

// ---- key value rows ----

// Fills one key value row for the present state, package 1 and the target: the element named
// "prj." + path and the two cells after it, or every element named with one of the three paths.
function setKennwert(path, unit, replacement) {
    var paths = ["prj." + path, "prj_massnahmenpakete_0." + path, "letztesMP." + path];
    var ist = document.getElementsByName(paths[0]);
    if (ist.length === 1 && ist[0].nextElementSibling && ist[0].nextElementSibling.tagName === "TD") {
        var el = ist[0];
        for (var i = 0; i < 3 && el; ++i) {
            realSetValue(el, paths[i], unit, replacement);
            el = el.nextElementSibling;
        }
        return;
    }
    for (var k = 0; k < paths.length; ++k)
        setValueByName(paths[k], unit, replacement);
}
