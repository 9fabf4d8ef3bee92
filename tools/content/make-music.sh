#!/usr/bin/env bash
# Makes the hall's background music "bg": a slow pentatonic pluck melody over a soft drone, with
# reverb, about 29 seconds, made to loop. Needs sox and lame (Debian packages of the same names);
# the result is committed as content, so the build does not need them.
set -euo pipefail
out=${1:-$(dirname "$0")/../../content/Assets/GameMain/Music/bg.mp3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
notes=(D4 F#4 A4 B4 A4 F#4 E4 D4 A3 B3 D4 E4 F#4 E4 D4 B3 A3 B3 D4 D4)
lengths=(1.2 1.2 1.8 1.2 1.2 1.8 1.2 2.4 1.2 1.2 1.8 1.2 1.2 1.2 1.8 1.2 1.2 1.2 1.8 2.4)
parts=()
for i in "${!notes[@]}"; do
  f="$work/n$i.wav"
  sox -n -r 44100 -c 1 "$f" synth "${lengths[$i]}" pluck "${notes[$i]}" fade 0 "${lengths[$i]}" 0.6 vol 0.5
  parts+=("$f")
done
sox "${parts[@]}" "$work/melody.wav"
len=$(soxi -D "$work/melody.wav")
sox -n -r 44100 -c 1 "$work/drone.wav" synth "$len" sine D3 sine A3 fade 2 "$len" 2 vol 0.08
sox -m "$work/melody.wav" "$work/drone.wav" "$work/mix.wav" reverb 60 50 80 gain -n -3
lame --quiet -b 64 "$work/mix.wav" "$out"
