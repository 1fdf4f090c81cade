// Served with the page in the smallest WebKitGTK program, which has no driver: the page tells the
// benchmark what it saw through its title (the program prints each title). "places {...}": the
// centres of the two fields, once the form is there and after each resize; F7 empties the log; F8 puts "keylog N K/M {...}"
// in the title (in M pieces): the log of input events (times in milliseconds since 1970) and the fields' values.
(() => {
  const fields = { email: ".left-panel input[type=email]", password: ".left-panel input[type=password]" };
  const now = () => performance.timeOrigin + performance.now();
  let log = [];
  let dumps = 0;
  document.addEventListener(
    "input",
    (event) => log.push({ at: now(), type: event.target.type, value: event.target.value }),
    true,
  );
  document.addEventListener(
    "keydown",
    (event) => {
      if (!event.isTrusted) return;
      if (event.key === "F7") log = [];
      if (event.key !== "F8") return;
      const value = (selector) => document.querySelector(selector).value;
      const values = { email: value(fields.email), password: value(fields.password) };
      // The engine cuts a title at 1000 characters: the log goes in pieces, one title each.
      const text = JSON.stringify({ log, values });
      const pieces = Math.ceil(text.length / 900);
      const dump = ++dumps;
      for (let piece = 0; piece < pieces; piece++)
        setTimeout(() => {
          document.title = `keylog ${dump} ${piece + 1}/${pieces} ${text.slice(piece * 900, (piece + 1) * 900)}`;
        }, piece * 20);
    },
    true,
  );
  const centre = (field) => {
    const box = field.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
  };
  const tellPlaces = () => {
    const email = document.querySelector(fields.email);
    const password = document.querySelector(fields.password);
    if (!email || !password) return false;
    email.scrollIntoView({ block: "center" });
    document.title = `places ${JSON.stringify({ email: centre(email), password: centre(password) })}`;
    return true;
  };
  const findForm = setInterval(() => tellPlaces() && clearInterval(findForm), 100);
  window.addEventListener("resize", tellPlaces);
})();
