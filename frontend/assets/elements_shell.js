// Window-level wrappers over the shell interface: the platform, the title bar, drops, and the
// local-asset addresses of images.
import { asset_url, closeCurrentWindow, platform as shellPlatform, stripPrefix } from './elements.js';

export function platform() {
  return shellPlatform();
}

export function titleBarHeight() {
  return platform() === 'macos' ? 38 : 32;
}

// The shell reports drop positions below the title bar; the page's coordinates start under it.
export function elementIdAtDropPosition(event) {
  const position = event?.payload?.position;
  if (!position) {
    return null;
  }
  const element = document.elementFromPoint(position.x, position.y - titleBarHeight());
  return element && element.id ? element.id : null;
}

export function firstDroppedPath(event) {
  const payload = event?.payload;
  return payload?.type === 'drop' && payload.paths?.length > 0 ? payload.paths[0] : null;
}

// The image's local path with the root put back ("/docs/a%20b.png"); any other address whole;
// null for an image without an address, which has nothing to open.
export function imagePath(image) {
  const src = typeof image === 'string' ? image : image.getAttribute('src');
  if (!src) {
    return null;
  }
  const base = asset_url('');
  return src.startsWith(base) ? `/${stripPrefix(src, base)}` : src;
}

export function closeWindow() {
  return closeCurrentWindow();
}
