#!/usr/bin/env bash
# Remakes the launcher's pictures in launcher/resources with ImageMagick: the wallpaper (GIF,
# 620x450, 256 colours), the logo (JPEG 151x125), the view's background (8-bit BMP 200x100),
# the invalid-picture image (24-bit BMP 32x32) and the icon (32x32, 256 colours).
# The results are committed, so building does not need ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../launcher/resources"
IM=/usr/bin/convert
[ -x "$IM" ] || IM=convert
font=DejaVu-Sans-Bold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The wallpaper's 256-colour palette: every tone from the lightest blue-grey to the darkest.
palette=$tmp/palette.png
"$IM" -size 1x256 gradient:'#f6f8fb'-'#1c3552' "$palette"

# Wallpaper: calm blue-grey, light behind the title and a soft band behind the buttons.
"$IM" -size 620x450 gradient:'#eef2f6'-'#a9b8c8' \
  \( -size 450x620 gradient:'#ffffff'-'#c9d6e3' -rotate 90 \) -compose multiply -composite -compose over \
  \( -size 620x450 xc:none -fill '#ffffff30' -draw 'polygon 300,0 620,0 620,180 140,450 0,450 0,420' \) -composite \
  \( -size 620x450 xc:none -fill '#2c4a6b18' -draw 'roundrectangle 8,140 230,412 8,8' \) -composite \
  -fill '#5d789640' -stroke none -draw 'rectangle 0,446 620,450' \
  -dither FloydSteinberg -remap "$palette" GIF:wallpaper.gif

# Logo: a rounded emblem with rising ledger bars and the product name, on the part of the
# wallpaper it covers (the window shows it stretched to 148x110 at 45,3).
"$IM" wallpaper.gif -crop 148x110+45+3 +repage -resize '151x125!' -type TrueColor \
  -fill '#2f5277' -stroke '#1c3552' -strokewidth 2 -draw 'roundrectangle 30,6 120,80 12,12' \
  -stroke none -fill '#a6caf0' -draw 'rectangle 44,52 56,70' -draw 'rectangle 62,40 74,70' \
  -draw 'rectangle 80,28 92,70' -fill '#ffffff' -draw 'rectangle 98,18 108,70' \
  -fill '#1c3552' -font "$font" -pointsize 24 -gravity south -annotate +0+18 'ORVAN' \
  -fill '#5d7896' -pointsize 11 -annotate +0+4 'KẾ TOÁN HCSN' \
  -quality 88 JPEG:logo.jpg

# The view's stored background picture: a faint ruled-paper tile.
"$IM" -size 200x100 gradient:'#fbfcfd'-'#e6ecf2' -stroke '#d5dde6' \
  -draw 'line 0,19 200,19' -draw 'line 0,39 200,39' -draw 'line 0,59 200,59' -draw 'line 0,79 200,79' \
  -stroke '#e3b9b9' -draw 'line 24,0 24,100' -type Palette -depth 8 -compress None BMP3:viewbackground.bmp

# Shown for pictures that cannot be drawn: a framed picture crossed out in red.
"$IM" -size 32x32 xc:white -fill '#dfe7ef' -stroke '#5d7896' -draw 'rectangle 2,4 29,27' \
  -stroke none -fill '#8fa6be' -draw 'polygon 4,25 12,14 18,21 22,17 28,25' \
  -stroke '#c0282d' -strokewidth 3 -draw 'line 6,8 25,23' -draw 'line 25,8 6,23' \
  -type TrueColor BMP3:invalidpicture.bmp

# Icon: the logo's emblem at 32x32 in 256 colours.
"$IM" -size 32x32 gradient:'#4a7199'-'#1f3b5a' \
  \( -size 32x32 xc:black -fill white -draw 'roundrectangle 1,1 30,30 6,6' \) -alpha off \
  -compose copy-opacity -composite -compose over -fill none -stroke '#1c3552' -draw 'roundrectangle 1,1 30,30 6,6' \
  -stroke none -fill '#a6caf0' -draw 'rectangle 6,18 10,25' -draw 'rectangle 13,13 17,25' \
  -fill '#ffffff' -draw 'rectangle 20,7 24,25' -colors 255 -type PaletteAlpha -depth 8 ICO:mainicon.ico
