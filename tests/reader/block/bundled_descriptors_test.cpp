// Reads one occurrence of each bundled descriptor, with a different value in every field.

#include "deck_fixture.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

/// Sets the words of each card in 10 columns; one with a point takes 20, and "_" is blank.
std::string Columns(std::string_view text) {
  // A worked card: "1 2 3 4.5" puts 1, 2 and 3 at the right ends of columns 1-10, 11-20 and 21-30,
  // and 4.5 at the right end of 31-50. The width comes from how a word is written, not from the
  // field it is meant for, so a real value must carry its point ("1.", not "1") to fill a
  // 20-column field.
  std::string deck;
  for (const std::string_view line : Split(text, '|')) {
    // Keyword lines, and the "//SUBMODEL" and "//ENDSUB" lines, go into the deck as they stand.
    // Padding would push their slash away from the first column.
    if (line.starts_with('/')) {
      deck += line;
    } else {
      for (const std::string_view word : Split(line, ' ')) {
        // "_" has no point, so it blanks 10 columns and a real field left empty needs two of them:
        // "6. _ _ 7." gives the first and third of three reals. The printf widths are minimums, so
        // a word longer than its field is not cut but shifts all that follows it on the card.
        deck += Printf(Contains(word, ".") ? "%20s" : "%10s", word == "_" ? "" : word);
      }
    }
    deck += '\n';
  }
  return deck;
}

// Makes one value comparable with the words of an expected list. References become the id they
// hold, and strings lose the padding that Columns puts before them.
template <typename T>
std::string Text(const T& value) {
  if constexpr (std::is_same_v<T, ObjectRef>) {
    return std::to_string(value.id());
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(Trim(value));
  } else {
    // "%g" drops a trailing point and zeros, so 1. becomes "1" and .4 becomes "0.4", and whole
    // numbers come out without a fraction. It keeps six significant digits: an id such as 1000001
    // would print as "1e+06", so expected numbers have to stay short.
    return Printf("%g", static_cast<double>(value));
  }
}

/// Adds "name=1,2" for each attribute; those of the second sub-object begin with "2.".
void ListValues(const NOXPreObject& instance, const std::string& prefix,
                std::vector<std::string>& values) {
  values.push_back(prefix + "id=" + std::to_string(instance.GetId()));
  values.push_back(prefix + "title=" + Text(instance.GetTitle()));
  // Attributes are stored in separate tables for each pair of kind and type, and i counts within
  // one such table. The same index therefore means another attribute under another pair, and kind
  // and type must go along with it in each call.
  for (const TableKind kind : kTableKinds) {
    for (const TableType type : kTableTypes) {
      for (int i = 0; i < instance.GetNbValues(kind, type); ++i) {
        std::string text = prefix + instance.GetValueName(kind, type, i) + '=';
        // Turns the runtime type into the template argument T that GetAt and GetArrayAt need. The
        // lambda appends to text by reference, so the name and "=" are already there when the
        // values arrive.
        VisitTableType(type, [&]<typename T>() {
          if (kind == TableKind::kScalar) text += Text<T>(instance.GetAt<T>(i));
          // Leaves the lambda for scalars, as i is an index into the scalar table here and must
          // not be used to look up an array.
          if (kind == TableKind::kScalar) return;
          // A cell left blank stays unset: "_".
          for (const T& element : instance.GetArrayAt<T>(i)) {
            // Unset elements are tested before Text sees them, so a blank cell shows as "_" and
            // not as the number that marks it. The points "1. 2.|3.|5. 6." of a curve thus give
            // "points=1,2,3,_,5,6", with each later value still in its place.
            text += (IsUnsetElement(element) ? std::string("_") : Text(element)) + ',';
          }
        });
        // Drops the comma that the loop leaves after the last element. An array without elements
        // ends up as "name=".
        values.emplace_back(TrimRight(text, ","));
      }
    }
  }
  int number = 0;
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    // The prefix grows with the depth: the first sub-object of the second one would list its
    // values under "2.1.". Numbers follow the order of GetSubObjects and begin at 1.
    ListValues(*subobject, Printf("%s%d.", prefix, ++number), values);
  }
}

/// The warnings and errors of the last read, numbered or not.
std::vector<std::string> Complaints() {
  std::vector<std::string> texts;
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    // Progress messages are told apart by the start of their text, not by an id, so a message
    // without a number is still returned.
    if (!message.text.view().starts_with("Reading ")) texts.push_back(message.text.str());
  }
  return texts;
}

// Fixture that reads small decks with the descriptors of one profile. GoogleTest builds a new
// fixture object for each test, so the kernel is loaded again before each of them.
class BundledDescriptors : public DeckTest {
 protected:
  BundledDescriptors() {
    std::string error;
    // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor. When the load fails, the test body still runs and its own checks are likely to
    // fail as well; the text in error is the one to look at first.
    EXPECT_TRUE(LoadKernelForProfile("quarion2612", error, {}, /*reload=*/true)) << error;
  }

  /// Checks the first instance of the type against blank-separated "name=value" words.
  void ExpectValues(const char* type, std::string_view expected) const {
    // Stops before Instance is asked for an object that the deck did not make. ASSERT leaves this
    // helper but not the calling test, so a loop over several decks goes on with the next one.
    ASSERT_THAT(model_->keywords.Instances(kdTypeCode(type)), testing::Not(IsEmpty()));
    std::vector<std::string> values;
    ListValues(Instance(kdTypeCode(type)), "", values);
    const std::vector<std::string_view> words = Split(expected, ' ');
    // A superset match: attributes that a case does not list may hold anything and are not
    // reported. To pin a value, or the absence of one, it has to be named in the list. As the list
    // is cut at blanks, an expected value cannot contain a blank itself.
    EXPECT_THAT(values, IsSupersetOf(std::vector<std::string>(words.begin(), words.end())));
  }
};

// One deck and what must come of it. Long texts are split over adjacent string literals, which the
// compiler joins without a separator, so the blank or "|" between two words has to stand inside
// one of the literals.
struct Case {
  // Name of the object type as kdTypeCode takes it, which differs from the keyword in the deck:
  // "/PART" makes a COMPONENT, "/INTER" a GROUP.
  const char* type;
  // Deck text in the notation of Columns: "|" ends a card, a blank ends a word.
  const char* lines;
  // Blank-separated words in the form that ListValues produces, in any order. "1." and "2." in
  // front of a name select a sub-object.
  const char* values;
};

// A type comes back in several rows where its cards depend on an option. "/TABLE/1" shows this:
// with dimension 1 its cards are pairs of numbers, while with 2 they are "1 _ 2. _ _ _ _ 3.", a
// function id, a blank, A, 40 blank columns and the scale. The second such card, "4 _ 5.", ends
// early, which gives "Scale_y=3,_". Numbers differ within a row where the format permits, so that
// two swapped fields change the result.
constexpr Case kCases[] = {
    {"COMPONENT", "/PART/7/2|T|1 2 3 4.5", "id=7 title=T prop_ID=1 mat_ID=2 subset_ID=3 THICK=4.5"},
    {"COMPONENT", "/PART/7|T|1 2 3 4.5 2|5 6 8 9.|1. 2. 3.|4. 5. 6.",
     "Irigid=2 HAS_BODY=1 Node_ID=5 Skew_ID=6 Sens_ID=8 Mass=9 Jxx=1 Jzz=3 Jxy=4 Jxz=6"},
    {"RIGIDBODY", "/RBODY/7|T|1 2 3 4. 5 6 1|_|_|_",
     "node_ID=1 sens_ID=2 Skew_ID=3 Mass=4 grnd_ID=5"},
    {"ASSEMBLY", "/SUBSET/7|T|1 2|3", "numberofassemblies=3 assemblies=1,2,3"},
    {"ASSEMBLY", "/SUBSET/7|T", "id=7 title=T"},
    {"INCLUDE", "/INCLUDE_LS-DYNA|model_dyna", "FileName=model_dyna"},
    {"UNIT", "/UNIT/7|T|_ Mg _ mm _ ms", "id=7 MUNIT=Mg LUNIT=mm TUNIT=ms"},

    {"MATERIAL", "/MAT/ELAST/7|T|1. 2.|3. .4", "id=7 title=T RHO_I=1 RHO_0=2 E=3 Nu=0.4"},
    {"MATERIAL", "/MAT/VOID/7|T|1. 2. .3", "RHO_I=1 E=2 Nu=0.3 Mat_RhoEOption=1"},
    {"MATERIAL", "/MAT/LAW114/7|T|1. 2.|3 4 5. 6. 7.|8. 9. 10. 11. 12.|13. 14.",
     "RHO_I=1 LMIN=2 FUN_L=3 FUN_UL=4 STIFF1=5 DAMP1=6 Fcoeft1=7 E=8 AS=11 R=12 FMAX=13 MMAX=14"},
    {"MATERIAL", "/MAT/LAW119/7|T|1. 2.|3 4 5. 6. 7.|8. 9. 10. 11. 12.",
     "RHO_I=1 LMIN=2 FUN_L=3 FUN_UL=4 STIFF1=5 Fcoeft1=7 RE=8 EC=9 TC=10 E22=11 VC=12"},
    {"MATERIAL", "/MAT/RIGID/7|T|1. 2. .3", "RHO_I=1 E=2 Nu=0.3"},
    {"MATERIAL", "/MAT/LAW2/7|T|1.|2. .3|4. 5. 6. 7. 8.|9. 10. 11|12. 13. 14. 15.",
     "RHO_I=1 E=2 Nu=0.3 a=4 b=5 n=6 EPS_p_max=7 SIG_max0=8 c=9 EPS_DOT_0=10 MAT_VP=11 m=12 "
     "T_melt=13 rhoC_p=14 T_r=15"},
    {"MATERIAL", "/LEAK/MAT/7|L|1 2 3. 4.|/MAT/VOID/7|T|1.",
     "LEAK_MAT_INPUT=1 1.title=L 1.Ileakage=1 1.Fct_ID_LC=2 1.LC=3 1.AC=4"},
    {"MATERIAL", "/MAT/VOID/7|T|1.|/HEAT/MAT/7|H|/THERM_STRESS/MAT/7|S|1 2 3 _ 4. 5. 6.",
     "Heat_Inp_opt=1 THERM_STRESS=1 1.title=H 2.Fct_ID_Tx=1 2.Fct_ID_Ty=2 2.Fct_ID_Tz=3 "
     "2.Fscale_x=4 2.Fscale_y=5 2.Fscale_z=6"},
    {"MATERIAL", "/MAT/VOID/7|T|1.|/VISC/PRONY/7|V|2 0 9.|1. 2. 3. 4.|5. 6. 7. 8.",
     "VISC_PRONY_option=1 1.M=2 1.K_v=9 1.G_i=1,5 1.Beta_i=2,6 1.Ki=3,7 1.Beta_ki=4,8"},
    {"MATERIAL", "/MAT/VOID/7|T|1.|/VISC/PRONY/7|V|6 1|3 4", "1.M=6 1.Ifunc_G=3 1.Ifunc_K=4"},
    {"STATEEQUATION", "/EOS/LINEAR/7|T|1.", "id=7 EOS_Keyword=LINEAR EOS_Options=13 B=1"},
    {"STATEEQUATION", "/EOS/POLYNOMIAL/7|T|1. 2. 3. 4.|5. 6. 7. 8. 9.",
     "EOS_Options=3 C0=1 C1=2 C2=3 C3=4 C4=5 C5=6 C6=7 MAT_EA=8 V0=9"},
    {"STATEEQUATION", "/EOS/GRUNEISEN/7|T|1. 2. 3. 4.|5. 6. 7. 8.",
     "EOS_Options=2 C=1 S1=2 S2=3 S3=4 Y0=5 MAT_A=6 E0=7 RHO_0=8"},
    {"FAILURE", "/FAIL/JOHNSON/7/2|1. 2. 3. 4. 5.|6. 7 8 9. 10. 11|12",
     "id=12 mat_id=7 ID_CARD_EXIST=1 D1=1 D2=2 D3=3 D4=4 D5=5 Epsilon_Dot_0=6 Ifail_sh=7 "
     "Ifail_so=8 "
     "EPSF_MIN=9 Dadv=10 Ixfem=11"},
    {"FAILURE",
     "/FAIL/TAB1/7|1 3 .4 5 2|6. 7. 8. 9.|10 11 12. 13.|14 15 16. 17. 18.|19 _ 20. 21.|22 _ 23. "
     "24.",
     "mat_id=7 ID_CARD_EXIST=0 Ifail_sh=1 Ifail_so=3 P_thickfail=0.4 Ixfem=5 Dcrit=6 D=7 n=8 "
     "Dadv=9 "
     "table1_ID=10 table2_ID=11 Xscale1=12 Xscale2=13 fct_IDel=14 fct_IDt=15 Fscale_el=16 "
     "EI_ref=17 "
     "FscaleT=18 fct_ID_TAB=19,22 Fscale=20,23 Epsdot=21,24"},

    {"PROPERTY", "/PROP/SHELL/7|T|1 2 3 4 .5|6 _ 7. .8 9 10",
     "id=7 title=T Ishell=1 Ismstr=2 Ish3n=3 Icontrol=4 P_Thick_Fail=0.5 NIP=6 THICK=7 "
     "AREA_SHEAR=0.8 "
     "ITHICK=9 IPLAS=10"},
    {"PROPERTY", "/PROP/TYPE19/7|T|1 2. 3.", "id=7 material=1 thickness1=2 delta_phi=3"},
    {"PROPERTY",
     "/PROP/TYPE45/7|T|6 1 2 .5|1. 2. 3. 4 5|6. 7. 8. 9.|6 7 8 -.1 .2|10. 11. 12. 13.|9 10 11 -.3 "
     ".4|"
     "14. 15. 16. 17.|12 13 14 -.5 .6",
     "Type=6 Skew_ID1=1 Skew_ID2=2 ScF=0.5 Ktx=1 Ctx=2 Kftx=3 fct_Ktx=4 fct_Ctx=5 Krx=6 Crx=7 "
     "Kfrx=8 "
     "FMx=9 fct_Krx=6 fct_Crx=7 fct_fmx=8 SAx-=-0.1 SAx+=0.2 Kry=10 FMy=13 fct_fmy=11 SAy+=0.4 "
     "Krz=14 Crz=15 Kfrz=16 FMz=17 fct_Krz=12 fct_Crz=13 fct_fmz=14 SAz-=-0.5 SAz+=0.6"},

    {"CURVE", "/FUNCT/7|T|1. 2.|3.|5. 6.|/MOVE_FUNCT/7|M|7. 8. 9. 10.",
     "numberofpoints=3 points=1,2,3,_,5,6 1.A_SCALE_X=7 1.F_SCALE_Y=8 1.A_SHIFT_X=9 "
     "1.F_SHIFT_Y=10"},
    {"CURVE", "/TABLE/1/7|T|1|1. 2.|3. 4.", "id=7 curverows=2 entry_size=4 table2darray=1,2,3,4"},
    {"CURVE", "/TABLE/1/7|T|2|1 _ 2. _ _ _ _ 3.|4 _ 5.",
     "curverows=2 fct_ID=1,4 A=2,5 Scale_y=3,_"},
    {"CURVE", "/TABLE/1/7|T|3|1 _ 2. 3. _ _ 4.", "dimension=3 fct_ID=1 A=2 B=3 Scale_y=4"},

    {"SYSTEM", "/SKEW/FIX/7|T|1. 2. 3.|4. 5. 6.|7. 8. 9.",
     "title=T Ox=1 Oy=2 Oz=3 X1=4 Y1=5 Z1=6 X2=7 Y2=8 Z2=9"},
    {"SYSTEM", "/SKEW/MOV/7|T|1 2 3 Y", "title=T N1=1 N2=2 N3=3 DIR=Y"},
    {"TRANSFORMATION", "/TRANSFORM/TRA/7|T|1 2 3 4|5. 6. 7.",
     "GR_NODE=1 SUBMODEL=2 node1=3 node2=4 translation_x=5 translation_y=6 translation_z=7"},
    {"TRANSFORMATION", "/TRANSFORM/ROT/7|T|1 2 3 4 5|6. _ _ 7.|8. _ _ 9. 10.",
     "node3=5 rotation_point1_x=6 rotation_point1_z=7 rotation_point2_x=8 rotation_point2_z=9 "
     "rotation_angle=10"},
    {"TRANSFORMATION", "/TRANSFORM/SCA/7|T|1 2 3|4. 5. 6.",
     "node1=3 scalefactor_x=4 scalefactor_z=6"},
    {"TRANSFORMATION", "/TRANSFORM/SYM/7|T|1 2|3. 4. 5.|6. 7. 8.",
     "SUBMODEL=2 reflect_point1_x=3 reflect_point2_z=8"},
    {"TRANSFORMATION", "/TRANSFORM/POSITION/7|T|1 2 3 4 5 6 7 8|9.|_|_|_ _ 10.|_|_ _ _ _ 11.",
     "node1=3 node6=8 X_Point_1=9 Y_Point_4=10 Z_Point_6=11"},

    {"SETS",
     "/SET/GENERAL/7|T|NODE 11|1 2 3 4 5 6 7 8 9 10|11|ALL|SHELL 1 0 0 1 0 0 1|5|"
     "PART 0 2 0 0 1 1|1 9 2|20 30 1|SEG 0 0 1|1 2 3 4",
     "title=T iset_Type=0 clausesmax=5 1.KEY_type=NODE 1.ids=1,2,3,4,5,6,7,8,9,10,11 "
     "1.ids_type=/NODE "
     "2.KEY_type=ALL 3.opt_D=1 3.opt_B=1 3.ids=5 3.ids_type=/BOX 4.opt_I=1 4.opt_G=1 4.start=1,20 "
     "4.end=9,30 4.by=2,1 5.segid=1 5.ids1=2 5.ids2=3 5.ids3=4 5.ids4=0"},
    {"SETS", "/SET/COLLECT/7|T|SET 1|3", "iset_Type=1 clausesmax=1 1.ids=3 1.ids_type=/SETS/SET"},
    {"SETS", "/SET/GENERAL/7|T", "id=7 clausesmax=0"},
    {"SETS", "/GRNOD/NODE/7/2|T|1 2|3", "id=7 set_Type=NODE idsmax=3 ids=1,2,3 ids_type=/NODE"},
    {"SETS", "/GRNOD/GRSHEL/7|T|1 -2 3", "ids=1,3 negativeIds=2 negativeIds_type=/SETS/GRSHEL"},
    {"SETS", "/GRNOD/GENE/7|T|1 5 8 9|20 30", "grnodGenArrCnt=3 Ifirst=1,8,20 Ilast=5,9,30"},
    {"SETS", "/GRNOD/SURF/7|T|1 2", "idsmax=2 ids=1,2"},
    {"SETS", "/GRPART/PART/7|T|1", "ids=1 ids_type=/COMPONENT"},
    {"SETS", "/GRBRIC/BRIC/7|T|1", "ids=1 ids_type=/ELEMS/BRICK"},
    {"SETS", "/GRQUAD/QUAD/7|T|1", "ids=1 ids_type=/ELEMS/QUAD"},
    {"SETS", "/GRSHEL/SHEL/7|T|1", "ids=1 ids_type=/ELEMS/SHELL"},
    {"SETS", "/GRSH3N/SUBSET/7|T|1", "ids=1 ids_type=/ASSEMBLY"},
    {"SETS", "/GRTRIA/BOX2/7|T|1", "ids=1 ids_type=/BOX"},
    {"SETS", "/GRBEAM/SUBMODEL/7|T|1", "ids=1 ids_type=/SOLVERSUBMODEL"},
    {"SETS", "/GRTRUS/TRUS/7|T|1", "ids=1 ids_type=/ELEMS/TRUSS"},
    {"SETS", "/GRSPRI/GRSPRI/7|T|1", "ids=1 ids_type=/SETS/GRSPRI"},

    {"SOLVERMASS", "/ADMAS/0/7|T|1. 2", "id=7 type=0 MASS=1 grnd_ID=2 setid_type=/SETS/GRNOD"},
    {"SOLVERMASS", "/ADMAS/2/7|T|1. 3", "id=7 type=2 MASS=1 surf_ID=3"},
    {"SOLVERMASS", "/ADMAS/4/7|T|2. 3 1", "type=4 MASS=2 grpart_ID=3 IFLAG=1"},
    {"SOLVERMASS", "/ADMAS/5/7|T|1. 2|3. 4", "entityidsmax=2 masses=1,3 node_ID=2,4"},
    {"SOLVERMASS", "/ADMAS/7/8|T|2. 3 1", "id=8 masses=2 part_ID=3 iflags=1"},
    {"LOAD", "/INIVEL/TRA/7|T|1. 2. 3. 4 5", "title=T Vx=1 Vy=2 Vz=3 Gnod_id=4 Skew_id=5"},
    {"LOAD", "/INIVEL/ROT/7|T|1. 2. 3. 4", "qrn_inivel_type=ROT Vz=3 Gnod_id=4"},
    {"LOAD", "/INIVEL/AXIS/7|T|Z 1 2|3. 4. 5. 6.",
     "DIR=Z inputsystem=1 GRNOD_ID=2 Vxt=3 Vyt=4 Vzt=5 VR=6"},
    {"GROUP", "/INTER/TYPE7/7|T|1 2 3|_ _ 4.|_|5. 6. 7. 8. 9.|1 0 1 6|0 1 .5 2 10 11",
     "secondaryentityids=1 mainentityids=2 type7_Istf=3 GAPMAX=4 TYPE7_SCALE=5 FRIC=6 GAP=7 "
     "TSTART=8 TSTOP=9 Deactivate_Z_BC=1 INACTIV=6 Xfreq=0.5 ISENSOR=10 Fric_ID=11"},
    {"GROUP",
     "/INTER/TYPE7/7|T|1 2 0 1 0 0 0 2|_|_|3 4|_|_|2|5. 6. 7. 8. 9.|10.|11. 12 1 13. 14.|"
     "15. 16. 17. 18.|_ _ _ _ _ _ 19.",
     "TYPE7_N1=3 TYPE7_N2=4 THICK_M_SCALE=19 C1=5 C5=9 C6=10 R_TH=11 fct_ID_k=12 Crx=14 F_RAD=15 "
     "HEAT_AL=18"},
    {"GROUP", "/INTER/TYPE7/7|T|1 2 3 0 0 0 0 0 -1 4|5. 6. 7.|_|_|_|_",
     "ID_TYPE19=-1 IEDGE_TYPE19=4 GAPSCALE=5 GAPMAX=6 EDGE_SCALE_GAP=7"},
    {"GROUP",
     "/INTER/TYPE19/7|T|1 2 3 1 4 1 2 1|5. 6. 7. 8. 9.|10. 11. 12. 13. 14 15|16 17|"
     "18. 19. 20. 21. 22.|1 0 1 6 23. 24. 25.|2 1 26. 3 27 28 29.|30. 31. 32. 33. 34.|35.|36.|"
     "37. 38. 39. 40.|41. 42 1 43. 44.|45. 46. 47. 48.",
     "secondaryentityids=1 mainentityids=2 type7_Istf=3 Ithe=1 Igap=4 Idel7=2 Icurv=1 GAPSCALE=5 "
     "EDGE_SCALE_GAP=7 Gap_max_m=9 STMIN=10 Tmin=13 Irem_Gap=14 Irem_i2=15 TYPE7_N1=16 "
     "TYPE7_N2=17 TYPE7_SCALE=18 TSTOP=22 INACTIV=6 SORT_FACT=25 Ifric=2 Xfreq=26 IFORM=3 "
     "ISENSOR=27 Fric_ID=28 STFAC_MDT=29 C1=30 C5=34 C6=35 DTSTIF=36 THICK_S=37 THICK_M_SCALE=40 "
     "Kthe=41 fct_ID_k=42 IFORM1=1 Crx=44 F_RAD=45 HEAT_AL=48"},
    {"GROUP",
     "/INTER/TYPE11/7|T|1 2 3 1 4 5 6 7 8 9|10. 11. 12. 13. 14.|15. 16. 17. 18. 19.|"
     "1 0 1 6 20. 21. 22.|12 0 23.|_ _ 30.|24. 25 2 26. 27.|28. 29.",
     "secondaryentityids=1 mainentityids=2 Istf=3 Ithe=1 Igap=4 IKREM=5 NodDel11=6 IFORM=7 "
     "ISENSOR=8 Fric_ID=9 STMIN=10 STFAC_MDT=14 TYPE11_SCALE=15 TSTOP=19 INACTIV=6 SORT_FACT=22 "
     "ID_TYPE19=12 EDGE_SCALE_GAP=23 Kthe=24 fct_ID_k=25 IFORM1=2 A_scale_k=26 Tint=27 D_RAD=29 "
     "THICK_M=30"},
    {"FRICTION",
     "/FRICTION/7|T|2 1 2 3. 4.|5. 6. 7. 8. 9.|10.|1 2 3 4 11.|12. 13. 14.|5 6 7 8 15.|16. 17. 18.",
     "I_fric=2 I_form=1 N=2 FRIC=3 VIS_f=4 C1=5 C6=10 grpart_ID1=1,5 part_ID2=4,8 fric_part=11,15 "
     "c6_part=13,17 vis_f_part=14,18"},
};

// Runs the whole table within one test. The first instance of the type is the one compared, so
// each Read has to begin with an empty model, or a later case would be checked against the object
// of an earlier one.
TEST_F(BundledDescriptors, ReadEveryFieldWithoutAMessage) {
  for (const auto& [type, lines, values] : kCases) {
    // Adds the deck to the failure text. Without it a mismatch would point to the shared line in
    // ExpectValues and not tell which case it came from.
    SCOPED_TRACE(lines);
    Read(Columns(lines));
    ExpectValues(type, values);
    EXPECT_THAT(Complaints(), IsEmpty());
  }
}

TEST_F(BundledDescriptors, ReportKeywordsWhoseFieldsAreUnknown) {
  // "/HEAT/MAT" is in kCases too, where it has a title alone and is read without complaint. Here
  // it comes ahead of its material and carries a card behind the title. The "/MAT/VOID" after it
  // must add no message of its own.
  for (const char* lines : {"/EOS/PUFF/7|T|1.", "/ALE/MAT/7|1.", "/TRANSFORM/MATRIX/7|T|1",
                            "/GRNOD/MAT/7|T|1", "/HEAT/MAT/7|T|1.|/MAT/VOID/7|T|1."}) {
    Read(Columns(lines));
    EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 100210")) << lines;
  }
}

TEST_F(BundledDescriptors, ReferencesFollowTheOffsetOfWhatTheyName) {
  // The card of the submodel holds six offsets, and the objects up to "//ENDSUB" refer to entities
  // of different kinds by small ids, so the sum tells which offset was used.
  Read(
      Columns("//SUBMODEL/1|S|1000 100 200 300 400 500|"
              "/SET/GENERAL/1|T|NODE 1|1|SOLID 1|2|PART 1|3|SET 1|4|"
              "/FAIL/JOHNSON/5|1.|1.|/ADMAS/5/1|T|1. 6|//ENDSUB"));
  // The checks below expect ids with the offsets added, so this step has to come between the read
  // and them.
  OffsetSubmodelEntities(*model_, OffsetMode::kApply);
  // The set and the set that it names move by 1000 (1 to 1001, 4 to 1004), node 1 by 100, solid 2
  // by 200 and part 3 by 300.
  ExpectValues("SETS", "id=1001 1.ids=101 2.ids=202 3.ids=303 4.ids=1004");
  // The material id stands on the keyword line and not on a card, and is moved as well: 5 + 400.
  ExpectValues("FAILURE", "mat_id=405");
  ExpectValues("SOLVERMASS", "node_ID=106");
}

// A keyword line gives an id and a unit behind it: words behind those mean nothing in the format,
// and are told once for the line, also where a parameter declared further on gives the id.
TEST_F(BundledDescriptors, WordsBehindTheIdAndUnitOfAKeywordLineAreTold) {
  // The parameter card is appended as plain text with its name in column 1, since Columns would
  // push the name to the right end of its field. It follows the keyword that uses &ID, so the id
  // is not yet known when that line is met. "/FAIL/JOHNSON/4/0" has just an id and a unit and must
  // stay silent.
  Read(Columns("/PART/3/0/x/y|T|1 1|/GRNOD/PART/&ID/0/9|T|3|/FAIL/JOHNSON/4/0|1.|1.|") +
       Columns("/PARAMETER/GLOBAL/INTEGER/1|P") + "ID                 7\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 100370", "main.qrn:10 100370")) << MessageTexts();
  // The closing "\n" pins the end of each message, so that "9" cannot match the start of a longer
  // text. The keyword is quoted as the deck has it, with &ID and not with 7.
  EXPECT_THAT(MessageTexts(),
              testing::AllOf(testing::HasSubstr(": /PART/3/0/x/y holds x/y behind its ids\n"),
                             testing::HasSubstr(": /GRNOD/PART/&ID/0/9 holds 9 behind its ids\n")));
  // The extra words cost a message but not the object: id, type and members are read as usual.
  ExpectValues("COMPONENT", "id=3");
  ExpectValues("SETS", "id=7 set_Type=PART ids=3");
}

TEST_F(BundledDescriptors, KeywordLinesMayNameParameters) {
  // The same parameter serves as an id on a keyword line, as the material of a failure, and as a
  // value on cards, where "&ID" takes 10 columns like a whole number.
  Read(Columns("/PARAMETER/GLOBAL/INTEGER/1|P") + "ID                 7\n" +
       Columns("/GRNOD/PART/&ID/2|T|&ID|/FAIL/JOHNSON/&ID/2|1.|1.|/ADMAS/5/&ID|T|1. &ID"));
  ExpectValues("SETS", "id=7 set_Type=PART ids=7");
  ExpectValues("FAILURE", "mat_id=7");
  ExpectValues("SOLVERMASS", "id=7 type=5 node_ID=7");
  EXPECT_THAT(Complaints(), IsEmpty());
  // A name that no parameter has is told at the keyword line that gives it, which makes nothing.
  Read(Columns("/GRNOD/PART/&NONE/2|T|1|/PART/&NEITHER|T|1 1"));
  EXPECT_THAT(Messages(), UnorderedElementsAre("main.qrn:7 100113", "main.qrn:10 100113"))
      << MessageTexts();
  // "-&NAME" gives the opposite of the value, before and after the read alike: the -5 of NP is
  // no id, and names its parameter as the deck declares it.
  Read(Columns("/PARAMETER/GLOBAL/INTEGER/1|P") + "NEG               -5\n" +
       Columns("/PARAMETER/GLOBAL/INTEGER/2|P") + "NP                 5\n" +
       Columns("/PART/-&NEG|T|1 1|/PART/-&NP|U|1 1"));
  // -&NEG is -(-5), so the first part gets the id 5.
  ExpectValues("COMPONENT", "id=5");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:16 100113")) << MessageTexts();
  EXPECT_THAT(MessageTexts(), testing::HasSubstr("names parameter NP, whose value 5 gives the id "
                                                 "-5, which is no id"));
}

// A name declared again keeps its first value: the message names where that stands.
TEST_F(BundledDescriptors, AParameterDeclaredAgainNamesTheFirstThatIsKept) {
  Read(Columns("/PARAMETER/GLOBAL/REAL/1|P") + "H                 40.0\n" +
       Columns("/PARAMETER/GLOBAL/REAL/2|Q") + "H                 50.0\n" +
       Columns("/PART/1|T|1 1"));
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:12 109998")) << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              testing::HasSubstr("Duplicate Parameter with name H found on line 12, for file "
                                 "main.qrn: the first definition, at line 9 of main.qrn, is kept, "
                                 "and the fields that name H take its value"));
  // 40 has an exact binary form, so comparing with == is sound here.
  EXPECT_EQ(model_->parameters.FindParameter("H", 0)->value, 40.0);
}

// An id, or any field of whole numbers, takes the whole part of a real parameter, and tells the
// fraction that it drops: once for the field of every record of a keyword.
TEST_F(BundledDescriptors, AWholeNumberTellsTheFractionThatItDropsOfARealParameter) {
  Read(Columns("/PARAMETER/GLOBAL/REAL/1|P") + "RID                2.7\n" +
       Columns("/NODE|&RID 0. 0. 0.|/SHELL/&RID|1 2 2 2 &RID|3 2 2 2 &RID|/PART/&RID") + "T\n" +
       Columns("&RID 1"));
  // 2.7 gives 2 by cutting, where rounding would give 3.
  ExpectValues("COMPONENT", "id=2 prop_ID=2");
  // Both shells must be there, though the fraction is told for the first of them alone.
  EXPECT_THAT(model_->mesh.elements<QuarionShell>(), testing::SizeIs(2));
  std::vector<std::string> told;
  // Keeps the messages about dropped fractions and leaves others out, so a different complaint
  // about this small deck does not fail the test.
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    if (message.id == 100365) told.push_back(Printf("%u %s", message.line, message.text));
  }
  const std::string kStart =
      "A field of whole numbers names a parameter whose value has a fraction, which is dropped: ";
  EXPECT_THAT(
      told,
      UnorderedElementsAre(
          "11 " + kStart + "field node_ID of /NODE names parameter RID, whose value 2.7 gives 2",
          "12 " + kStart +
              "the keyword line /SHELL/&RID names parameter RID, whose value 2.7 gives 2",
          "13 " + kStart +
              "field node_ID4 of /SHELL 1 names parameter RID, whose value 2.7 gives 2",
          "15 " + kStart +
              "the id of /PART 2 (T) names parameter RID, whose value 2.7 "
              "gives the id 2",
          "17 " + kStart +
              "field prop_ID of /PART 2 (T) names parameter RID, whose value 2.7 gives 2"))
      << MessageTexts();
}

// One message for an unknown name, at its card and field; the values around it are all read.
TEST_F(BundledDescriptors, AnUnknownParameterInAFieldIsToldOnceAtItsCard) {
  // "&NONE" has no point and fills just 10 of the 20 columns of its field. The "2." then ends in
  // column 30, which still lies within the second field, columns 21 to 40, so RHO_0 is read
  // correctly.
  Read(Columns("/MAT/ELAST/7|T|&NONE 2.|3. .4"));
  ExpectValues("MATERIAL", "RHO_0=2 E=3 Nu=0.4");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:9 100106")) << MessageTexts();
  EXPECT_THAT(MessageTexts(), testing::HasSubstr("NONE in field Init. dens. of /MAT/ELAST 7 (T)"));
}

// Needs no deck: the descriptors come from the kernel that the fixture loads. Each row holds a
// descriptor's keyword, another name of a field and the attribute that must be found for it. Names
// belong to their descriptor: the secondary side is "grnod_id" in TYPE7 but "line_IDs" in TYPE11,
// and both lead to secondaryentityids.
TEST_F(BundledDescriptors, AnswerTheOtherNamesOfAField) {
  constexpr std::string_view kNames[][3] = {
      {"/COMPONENT/PART", "materialid", "mat_ID"},
      {"/MATERIAL/MAT_VOID", "Init.dens.", "RHO_I"},
      {"/MATERIAL/MAT_LAW1", "nu", "Nu"},
      {"/PROPERTY/PROP_TYPE1", "Thick", "THICK"},
      {"/CURVE/TABLE_1", "tableentityarray", "fct_ID"},
      {"/SUBOBJECT/MOVE_FUNCT", "Fscaley", "F_SCALE_Y"},
      {"/FAILURE/FAIL_TAB1", "TABLE1_ID", "table1_ID"},
      {"/GROUP/INTER_TYPE7", "grnod_id", "secondaryentityids"},
      {"/GROUP/INTER_TYPE7", "GAPmin", "GAP"},
      {"/GROUP/INTER_TYPE19", "Inacti", "INACTIV"},
      {"/GROUP/INTER_TYPE19", "Gapmin", "GAP"},
      {"/GROUP/INTER_TYPE11", "line_IDs", "secondaryentityids"},
      {"/GROUP/INTER_TYPE11", "Stfac", "TYPE11_SCALE"},
      {"/MATERIAL/MAT_LAW114", "MAT_RHO", "RHO_I"},
      {"/RIGIDBODY/RBODY", "RBID", "node_ID"},
  };
  for (const auto& [keyword, name, attribute] : kNames) {
    const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(keyword);
    // Ends the test at a keyword without a descriptor, because the next line follows the pointer.
    ASSERT_TRUE(descriptor) << keyword;
    EXPECT_EQ(descriptor->getSKeywordOfSolverName(name), attribute);
  }
}

}  // namespace
}  // namespace quarion::test
