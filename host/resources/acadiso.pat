; Hatch patterns shipped with the host (sizes in drawing units, metric).
; Each definition line: angle, x-origin, y-origin, delta-x, delta-y [, dashes]
; (delta-x along the line, delta-y across it; dash > 0 drawn, < 0 gap, 0 dot).
; SOLID is built in and needs no definition here.
*LINE, Parallel horizontal lines
0, 0,0, 0,3
*ANSI31, Diagonal lines at 45 degrees
45, 0,0, 0,3.175
*ANSI32, Pairs of diagonal lines at 45 degrees
45, 0,0, 0,9.525
45, 4.49,0, 0,9.525
*ANSI33, Diagonal lines at 45 degrees, solid and dashed in turn
45, 0,0, 0,6.35
45, 4.49,0, 4.49,6.35, 3.175,-1.5875
*ANSI37, Diagonal crosshatch at 45 degrees
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*NET, Square grid
0, 0,0, 0,3
90, 0,0, 0,3
*NET3, Lines at 0, 60 and 120 degrees
0, 0,0, 0,3
60, 0,0, 0,3
120, 0,0, 0,3
*DASH, Dashed horizontal lines
0, 0,0, 1.5,3, 1.5,-1.5
*DOTS, Rows of dots
0, 0,0, 0.75,1.5, 0,-1.5
*BRICK, Running bond brick courses
0, 0,0, 0,6
90, 0,0, 6,6, 6,-6
*CROSS, Small crosses
0, 0,0, 0,6, 3,-3
90, 1.5,-1.5, 0,6, 3,-3
*SQUARE, Grid of short dashes forming open squares
0, 0,0, 0,3, 3,-3
90, 0,0, 0,3, 3,-3
