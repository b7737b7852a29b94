// What sets one member of the family of registers kept per standard plan and per company apart
// from the others (indices, audit rules, revenues): its tables, code, captions, messages, the
// columns of its heads and lines and how a company's new code is proposed. The shared rules
// (standard range, origin of company rows, deactivation, standard deletions) read it.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QString>
#include <vector>

// How a new company row gets its code when the proposed one lies inside the standard range.
enum class TVornCodigoNovoGemeo {
    AcimaDaFaixaAte32767,   // the band end + 1 while it fits a 16-bit code, else a warning
    AcimaDaFaixa,           // always the band end + 1
    RegrasDoForm,           // field rules of the form (the code does nothing)
};

// Menu entry of one class of the member.
struct TVornClasseGemeo
{
    QString nome;        // "TVornDMPlPadIndice"
    QString caption;
    int indice = 0;
};

struct TVornMembroGemeo
{
    // ---- tables and columns
    QString tabelaPad, tabelaEsp, tabelaPadSeq, tabelaEspSeq;
    QString campoCodigo;                 // "CODIGOINDICE"
    TFieldType tipoCodigo = ftSmallint;
    QString captionCodigo;
    qint64 maximoPad = 9999, maximoEsp = 9999;
    QString msgCodigoPad, msgCodigoEsp;  // code out of its bounds
    QString dicCodigoPad, dicCodigoEsp;
    QString campoDescr, hintDescr;
    std::vector<TnCampoCadastro> camposCabeca;   // after the description, in both heads
    QString itensOrigem, hintOrigem;
    // lines: the side column (empty name: none), then the account, the balance figure, the operation
    TnCampoCadastro ladoLinha;
    QString itensSaldo, saldoPadrao, hintSaldo, hintOperacao;
    bool donoVisivelLinhasEsp = true;    // the company shown in the company lines' grid

    // ---- messages
    QString msgDentroIntervalo;          // standard code outside the band
    QString msgNaoUsaPlanoPadrao;        // origin 1 in a company that follows no plan
    QString msgCodigoForaIntervalo;      // new company code inside the band
    QString msgPadraoForaIntervalo;      // origin 1 with a code outside the band
    QString msgPadraoInexistente;        // origin 1 without the standard row
    QString msgDesativados;              // standard-origin row deactivated instead of deleted
    QString msgConfirmaDel;              // "%s": palavraPad / palavraEsp
    QString palavraPad, palavraEsp;
    QString msgFalhaExclusao;            // prefix of a failed deletion in the companies
    QString avisoAcimaDoLimite;          // AcimaDaFaixaAte32767: the warning's text

    TVornCodigoNovoGemeo codigoNovo = TVornCodigoNovoGemeo::AcimaDaFaixa;
    // ---- classes: heads, their consultations, lines and theirs
    TVornClasseGemeo pad, padCons, esp, espCons, padSeq, padSeqCons, espSeq, espSeqCons;
    QString categoria;
    QString relatorioPad, relatorioEsp;
    bool moverVerificaEdicaoPad = true, moverVerificaEdicaoEsp = true;
    QString hintAcimaPad, hintAbaixoPad, hintAcimaEsp, hintAbaixoEsp;
    QString paginaLinhasPad;             // the standard lines on a page of the head's form ("": under the head)
    // consultation orders: caption and fields
    std::vector<std::pair<QString, QString>> ordensPad, ordensEsp, ordensSeq;
    QString captionOrdemPad, captionOrdemEsp;
};

namespace VornMembroGemeo {
const TVornMembroGemeo& Indices();
const TVornMembroGemeo& Regras();
const TVornMembroGemeo& Receitas();
} // namespace VornMembroGemeo
