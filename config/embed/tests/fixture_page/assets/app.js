document.getElementById("root").textContent = "fixture \u2014 ok?";
