// Rules for the image corners and shapes that the site's pictures use.

import { siteSurvey } from './site-survey.js';

// Shapes with a fixed aspect ratio, in their fixed order.
export const SHAPE_RATIOS = [
  ['square', '1/1'],
  ['landscape', '3/2'],
  ['wide', '16/9'],
  ['portrait', '2/3'],
];

// True when a picture is cut to a frame, so its focal point applies.
export function isCropped(props) {
  if (props.corners === 'circle') return true;
  return props.fit === 'cover' && SHAPE_RATIOS.some(([id]) => id === props.shape);
}

export function imageCornerRules(project, prefix = '') {
  const { corners } = siteSurvey(project);
  const I = `${prefix}.qm-row .qm-el-image`;
  let out = '';
  if (corners.has('square')) out += `${I}.corners-square img,${I}.corners-square .placeholder{border-radius:0;}\n`;
  if (corners.has('circle')) {
    out += `${I}.corners-circle img,${I}.corners-circle .placeholder{width:14rem; max-width:100%; height:auto; min-height:0; aspect-ratio:1/1; border-radius:50%; margin-left:auto; margin-right:auto;}\n`;
    out += `${I}.corners-circle img{object-fit:cover; background:none;}\n`;
  }
  return out;
}

export function imageShapeRules(project, prefix = '') {
  const { shapes } = siteSurvey(project);
  const I = `${prefix}.qm-row .qm-el-image`;
  let out = '';
  for (const [id, ratio] of SHAPE_RATIOS) {
    if (!shapes.has(id)) continue;
    out += `${I}.shape-${id} img,${I}.shape-${id} .placeholder{height:auto; min-height:0; aspect-ratio:${ratio}; box-sizing:border-box;}\n`;
  }
  if (shapes.has('original')) {
    out += `${I}.shape-original img{height:auto; min-height:0;}\n`;
    out += `${I}.shape-original .placeholder{height:auto; min-height:0; aspect-ratio:3/2; box-sizing:border-box;}\n`;
  }
  return out;
}
