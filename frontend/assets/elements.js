// The shell's script interface as the pages use it. The page issues grow this module; for now
// it only reaches the shell's command bridge.

export async function invoke(command, args = {}) {
  const reply = await window.webkit.messageHandlers.nivra.postMessage({ command, args });
  if (!reply.ok) {
    throw reply.value;
  }
  return reply.value;
}

export function shell() {
  return window.__NIVRA_SHELL__;
}
