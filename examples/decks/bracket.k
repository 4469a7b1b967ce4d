*KEYWORD
$ A steel bracket of shells on a solid block, in millimetres, milliseconds and kilograms.
*CONTROL_UNITS
        mm        ms        kg
*PART
Bracket
         1         1         1
*PART
Block
         2         2         2
*SECTION_SHELL_TITLE
Sheet
         1        16       1.0         5
       1.5       1.5       1.5       1.5
*SECTION_SOLID
         2         1
*MAT_SIMPLIFIED_JOHNSON_COOK_TITLE
Mild steel
         1   7.85e-6     210.0       0.3
      0.22      0.45      0.35      0.02
*MAT_ELASTIC
         2   7.85e-6     210.0       0.3
*DEFINE_CURVE_TITLE
Ramp
         1         0       5.0       1.0
                 0.0                 0.0
                 1.0                 1.0
*NODE
       1             0.0             0.0             0.0
       2            20.0             0.0             0.0
       3            20.0            20.0             0.0
       4             0.0            20.0             0.0
       5             0.0             0.0            10.0
       6            20.0             0.0            10.0
       7            20.0            20.0            10.0
       8             0.0            20.0            10.0
       9             0.0             0.0            30.0
      10             0.0            20.0            30.0
      11             0.0             0.0            30.0
*ELEMENT_SOLID
       1       2       1       2       3       4       5       6       7       8
*ELEMENT_SHELL
       1       1       5       8      10       9
       2       1       5       6       9       9
       3       1       8       7      10      10
$ The block stands on the ground, under gravity; the tip of the bracket is pushed down.
*BOUNDARY_SPC_NODE
         1         0         1         1         1         1         1         1
         2         0         1         1         1         1         1         1
         3         0         1         1         1         1         1         1
         4         0         1         1         1         1         1         1
*LOAD_BODY_Z
         1   9.81e-3
*LOAD_NODE_POINT
         9         3         1     -0.05
        10         3         1     -0.05
$ The bracket rests on the block with the friction of steel on steel, and is hinged at its top.
*DEFINE_FRICTION_TITLE
Steel on steel
         1       0.3       0.2
*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID
         1Bracket on block
         1         2         3         3
      -2.0       1.0
       1.0       1.0
*CONSTRAINED_JOINT_SPHERICAL_ID
         1Hinge
         9        11
$ The floor stops the bracket should it fall; a cut through the bracket and the wall report their
$ forces, and the whole model is damped a little.
*RIGIDWALL_PLANAR
         0         0         0       0.0
       0.0       0.0      -1.0       0.0       0.0       0.0       0.0
*DATABASE_RWFORC
       0.1
*DATABASE_CROSS_SECTION_PLANE
         0     -10.0       0.0      20.0     -10.0       0.0      21.0
      10.0       0.0      20.0      20.0      20.0
*DATABASE_SECFORC
       0.1
*DAMPING_GLOBAL
         0     0.001
*END
